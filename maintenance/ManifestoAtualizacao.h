#pragma once
// What the distributor's signature covers: a short text naming the update's version, its archive
// and the archive's SHA-256. Signing this instead of the archive alone binds the archive to its
// version, so an older signed archive cannot be served again to take the program back.
//
//   ZUNA-ATUALIZACAO 1
//   versao=2.0.23
//   arquivo=Atualizacao_ZUNA_Morvane2_0_23.zipi
//   sha256=<64 hexadecimal digits>
#include <QByteArray>
#include <QString>
#include <optional>

struct ManifestoAtualizacao {
    QString versao;    // "2.0.23"
    QString arquivo;   // the archive's bare name as published
    QByteArray sha256; // 32 bytes
};

inline constexpr qint64 LimiteManifestoBytes = 4096;

// The manifest in `texto`; nothing when any line is missing, repeated, unknown or malformed.
std::optional<ManifestoAtualizacao> LeManifesto(const QByteArray& texto);
// The SHA-256 of a file read in pieces; empty when it cannot be read.
QByteArray Sha256DoArquivo(const QString& caminho);
