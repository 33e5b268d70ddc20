#pragma once
// Running the install scripts and programs the way a person does, and reading what they left.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ResultadoProcesso {
    int codigo = -1; // exit code; -1 when it did not end normally
    QString saida;   // standard output and error, merged
};

// Runs `programa` without a shell, with `ambiente` added to this process's environment.
ResultadoProcesso Executa(const QString& programa, const QStringList& argumentos,
                          const QProcessEnvironment& ambiente = {});
// A script of the repository, using this build without compiling.
QString Script(const char* nome);
QProcessEnvironment AmbienteDaBuild();

QByteArray Le(const QString& arquivo);
bool Grava(const QString& arquivo, const QByteArray& bytes, bool executavel = false);
