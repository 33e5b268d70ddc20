/*
 * Runs a private tinyproxy. It finds the binary, picks a free loopback port, writes a
 * configuration and a log path into its temporary folder, starts the proxy in the foreground, and
 * polls until it accepts connections. The destructor stops the process.
 */
#include "tests/net/Tinyproxy.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The port is free when asked for, but the listener closes on return and tinyproxy binds the port
// afterwards. Returns 0 if listening fails.
int PortaLivre() {
    QTcpServer s;
    return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

} // namespace

// Terminates the proxy and falls back to kill if it has not exited within 5 s.
Tinyproxy::~Tinyproxy() {
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.terminate();
    if (!processo_.waitForFinished(5000)) processo_.kill();
    processo_.waitForFinished();
}

bool Tinyproxy::Inicia(const QString& usuario, const QString& senha, QString& erro) {
    const QString programa =
        QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {"/usr/bin", "/usr/sbin"});
    if (programa.isEmpty()) {
        erro = QStringLiteral("tinyproxy not installed (scripts/install-deps installs it)");
        return false;
    }
    porta_ = PortaLivre();
    const QString conf = dir_.filePath(QStringLiteral("tinyproxy.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly)) {
        erro = f.errorString();
        return false;
    }
    // Only loopback clients are allowed, with BasicAuth from the arguments. The log goes into the
    // temporary folder, where Log reads it.
    f.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\nAllow 127.0.0.1\n"
                           "BasicAuth %2 %3\nLogLevel Info\nLogFile \"%4\"\n")
                .arg(porta_)
                .arg(usuario, senha, dir_.filePath(QStringLiteral("tinyproxy.log")))
                .toUtf8());
    f.close();
    processo_.setProcessChannelMode(QProcess::MergedChannels);
    // -d keeps tinyproxy in the foreground, so QProcess tracks the real proxy process.
    processo_.start(programa, {QStringLiteral("-d"), QStringLiteral("-c"), conf});
    if (!processo_.waitForStarted()) {
        erro = processo_.errorString();
        return false;
    }
    // Ready once it accepts a connection; a bound on the wait only guards a broken install.
    const QDeadlineTimer limite(10000);
    // Stops early if the process has exited. Each round tries a 200 ms connect, then waits 50 ms
    // on the process.
    while (!limite.hasExpired()) {
        if (processo_.state() == QProcess::NotRunning) break;
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta_));
        if (s.waitForConnected(200)) return true;
        processo_.waitForFinished(50);
    }
    // The error includes the process output and the log, to show why the proxy did not start.
    erro = QStringLiteral("tinyproxy did not start: ") + QString::fromLocal8Bit(processo_.readAll()) + Log();
    return false;
}

QString Tinyproxy::Log() const {
    QFile f(dir_.filePath(QStringLiteral("tinyproxy.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
