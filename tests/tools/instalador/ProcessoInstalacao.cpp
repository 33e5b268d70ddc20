/*
 * Shared helpers for the installer tests. Executa runs a program directly and returns its merged
 * output and exit code. Script and AmbienteDaBuild point the repository's scripts at this build.
 * Le and Grava read and write whole files.
 */
#include "tests/tools/instalador/ProcessoInstalacao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

ResultadoProcesso Executa(const QString& programa, const QStringList& argumentos,
                          const QProcessEnvironment& ambiente) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Names given in ambiente replace inherited variables of the same name; the rest are kept.
    env.insert(ambiente);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // -1 means no timeout, so a hung script hangs the test.
    p.waitForFinished(-1);
    ResultadoProcesso r;
    r.saida = QString::fromLocal8Bit(p.readAll());
    // After a crash or a failed start, codigo keeps -1.
    if (p.exitStatus() == QProcess::NormalExit && p.error() != QProcess::FailedToStart)
        r.codigo = p.exitCode();
    return r;
}

QString Script(const char* nome) {
    return QStringLiteral(RAIZ_PROJETO "/scripts/") + QLatin1String(nome);
}

QProcessEnvironment AmbienteDaBuild() {
    QProcessEnvironment env;
    env.insert(QStringLiteral("ZUNA_BUILD_DIR"), QStringLiteral(PASTA_BUILD));
    return env;
}

QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Grava(const QString& arquivo, const QByteArray& bytes, bool executavel) {
    // Missing parent folders are created first.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
    f.close();
    // Only the owner's execute bit is added; the other permissions stay as they were.
    return !executavel || f.setPermissions(f.permissions() | QFile::ExeOwner);
}
