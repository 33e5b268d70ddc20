/*
 * Wraps a QProcess running the victim. Inicia starts it and blocks until its ready line; then
 * MataApos or MorreSozinha let it run and end it. LeLinhas rescans all standard output gathered so
 * far to keep the ready flag, first-round length and done-round count current. The destructor
 * kills anything still running so a failed test leaves no process behind.
 */
#include "tests/robustez/ProcessoVitima.h"
#include <QElapsedTimer>
#include <QFile>

namespace {

// Only to end a test whose victim hangs; a working one is ready in well under a second.
constexpr int LimiteSilencioMs = 60000;

} // namespace

ProcessoVitima::~ProcessoVitima() {
    if (p_.state() != QProcess::NotRunning) {
        p_.kill();
        p_.waitForFinished(-1);
    }
}

bool ProcessoVitima::Inicia(const QStringList& args, const QString& arquivoErros,
                            const QProcessEnvironment& ambiente) {
    arquivoErros_ = arquivoErros;
    p_.setStandardErrorFile(arquivoErros);
    p_.setProcessEnvironment(ambiente);
    p_.start(QStringLiteral(ZUNA_VITIMA), args);
    if (!p_.waitForStarted(-1)) return false;
    while (!pronto_) {
        // Gives up when the process ended or printed nothing for a full minute.
        if (p_.state() == QProcess::NotRunning || !p_.waitForReadyRead(LimiteSilencioMs)) return false;
        LeLinhas();
    }
    return true;
}

bool ProcessoVitima::MataApos(int ms) {
    // Waiting for an end that should never come is how the victim is given its time.
    if (p_.waitForFinished(ms)) {
        LeLinhas();
        return false;
    }
    p_.kill();
    p_.waitForFinished(-1);
    LeLinhas();
    // A SIGKILL from here ends in CrashExit; any other exit status counts as not killed.
    return p_.exitStatus() == QProcess::CrashExit;
}

bool ProcessoVitima::MorreSozinha(int rodadas, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    // Polls in 50 ms slices so a new "FEITA" line is seen soon after it is printed.
    while (p_.state() != QProcess::NotRunning && rodadasFeitas_ < rodadas && relogio.elapsed() < limiteMs) {
        p_.waitForReadyRead(50);
        LeLinhas();
    }
    if (p_.state() == QProcess::NotRunning) {
        LeLinhas();
        // CrashExit here means a signal not sent by this object, the preloaded library's.
        return p_.exitStatus() == QProcess::CrashExit;
    }
    p_.kill();
    p_.waitForFinished(-1);
    LeLinhas();
    return false;
}

void ProcessoVitima::LeLinhas() {
    saida_ += p_.readAllStandardOutput();
    // Recounted from zero over the whole output each time, so lines read earlier are not counted
    // twice.
    rodadasFeitas_ = 0;
    for (const QByteArray& linha : saida_.split('\n')) {
        if (linha.startsWith("PRONTO ")) {
            pronto_ = true;
            duracaoRodadaMs_ = linha.mid(7).toInt();
        } else if (linha.startsWith("FEITA ")) {
            ++rodadasFeitas_;
        }
    }
}

QString ProcessoVitima::Relato() const {
    QFile erros(arquivoErros_);
    const QByteArray textoErros = erros.open(QIODevice::ReadOnly) ? erros.readAll() : QByteArray();
    return QString::fromUtf8(saida_ + "\n--- stderr ---\n" + textoErros.right(4000));
}
