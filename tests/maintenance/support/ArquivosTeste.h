#pragma once
// Files the maintenance tests prepare: programs that note how they were started, certificates.
#include "tests/maintenance/support/ServidorArquivos.h"
#include <QString>
#include <QStringList>
#include <optional>

// Writes `bytes` to `caminho`, creating its folder.
bool GravaArquivo(const QString& caminho, const QByteArray& bytes);
// Runs a program without a shell; true when it exited with 0 (its output goes to `saida`).
bool ExecutaPrograma(const QString& programa, const QStringList& argumentos, QString* saida = nullptr);
// A self-signed certificate for 127.0.0.1, made with openssl in `pasta`.
std::optional<ServidorArquivos::Tls> GeraCertificado(const QString& pasta);
// A program that, when started, writes its arguments one a line to its own path + ".args".
QByteArray ProgramaQueAnota();
// The arguments a ProgramaQueAnota at `programa` was started with, once it has written them.
std::optional<QStringList> ArgumentosAnotados(const QString& programa);
