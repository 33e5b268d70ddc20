/*
 * Helpers that prepare the files the maintenance tests need. They write files, run programs, make
 * a throwaway loopback certificate with openssl, and provide a shell program that records its
 * arguments. GeraCertificado runs openssl through ExecutaPrograma. ProgramaQueAnota and
 * ArgumentosAnotados are linked by the convention of program path + ".args".
 */
#include "tests/maintenance/support/ArquivosTeste.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

bool GravaArquivo(const QString& caminho, const QByteArray& bytes) {
    // The result of mkpath is not checked. If the folder is missing, the open below fails and
    // GravaArquivo returns false.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // Truncate ensures a shorter rewrite leaves no old tail. The function returns true only when
    // every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool ExecutaPrograma(const QString& programa, const QStringList& argumentos, QString* saida) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // Waits up to 60 s. A crash, a timeout or a nonzero exit code all count as failure.
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (saida) *saida = QString::fromLocal8Bit(p.readAll());
    return ok;
}

std::optional<ServidorArquivos::Tls> GeraCertificado(const QString& pasta) {
    ServidorArquivos::Tls tls{pasta + QStringLiteral("/certificado.pem"),
                              pasta + QStringLiteral("/chave.pem")};
    const bool ok =
        ExecutaPrograma(QStringLiteral("openssl"),
                        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                         "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                         "subjectAltName=IP:127.0.0.1", "-keyout", tls.chave, "-out", tls.certificado});
    if (!ok) return std::nullopt;
    return tls;
}

QByteArray ProgramaQueAnota() {
    // Written to a temporary name and renamed, so a reader never sees half of it.
    return "#!/bin/sh\n"
           "printf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
}

std::optional<QStringList> ArgumentosAnotados(const QString& programa) {
    const QString anotacao = programa + QStringLiteral(".args");
    // The program starts asynchronously, so this polls for the note for up to 20 s while
    // processing events.
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(anotacao); }, 20000)) return std::nullopt;
    QFile f(anotacao);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList linhas = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
    // printf ends every argument with a newline, which leaves an empty last element. For example,
    // "a\nb\n" splits into ["a","b",""] and becomes ["a","b"].
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}
