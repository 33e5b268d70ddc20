#pragma once
// Thin layer over libzip: one-member archives with the standard (traditional PKWARE) password
// encryption that ordinary tools read, and extraction that never writes outside its folder.
#include <QString>

// Writes `arquivoZip` with one member, the bare name of `arquivo`, deflated at `nivel`
// (encrypted when `senha` is not empty). The previous archive is replaced only once the new one
// is complete. false with the reason in `erro` when anything failed.
bool CriaZip(const QString& arquivo, const QString& arquivoZip, const QString& senha, int nivel,
             QString* erro = nullptr);

struct ResultadoExtracao {
    int membros = 0;
    int extraidos = 0;
};

// Extracts every member of `arquivoZip` into `pasta`, overwriting. false (and `erro`) when the
// archive itself cannot be read; members that fail only count as not extracted. An archive with
// an unsafe member name extracts nothing.
bool ExtraiZip(const QString& arquivoZip, const QString& pasta, const QString& senha, ResultadoExtracao& r,
               QString* erro = nullptr);

// A relative path of plain names: no absolute path, drive, "..", backslash or characters that a
// file name may not hold.
bool NomeMembroSeguro(const QString& nome);

// The bytes of the member named `membro` (any case), read into memory: nothing is written
// anywhere, and no other member is touched. false (and `erro`) when the archive cannot be read,
// holds no such member, the member is larger than `limiteBytes`, or its data fail (a wrong
// password, damage).
bool LeMembroZip(const QString& arquivoZip, const QString& membro, const QString& senha, qint64 limiteBytes,
                 QByteArray& dados, QString* erro = nullptr);
