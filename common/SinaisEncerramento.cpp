/*
 * Turns SIGTERM, SIGINT and SIGHUP into event-loop calls through one pipe shared by every object:
 * the handler writes the signal number as a byte, and a notifier on the read end passes each byte
 * to the stored callback. The pipe is made only once. The destructor restores the default actions,
 * and Reinstala acts only while the flag is set.
 */
#include "common/SinaisEncerramento.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int tubo[2] = {-1, -1};
std::atomic<bool> instalado{false};
constexpr int Sinais[] = {SIGTERM, SIGINT, SIGHUP};

void AoSinal(int sinal) {
    // Only what is safe in a handler: one write, errno kept.
    const int salvo = errno;
    const char byte = static_cast<char>(sinal);
    // The write end is non-blocking, so with a full pipe the byte is lost instead of the handler
    // hanging.
    [[maybe_unused]] const ssize_t n = write(tubo[1], &byte, 1);
    errno = salvo;
}

void Instala() {
    struct sigaction acao {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int s : Sinais)
        sigaction(s, &acao, nullptr);
}

} // namespace

SinaisEncerramento::SinaisEncerramento(std::function<void(int)> aoSinal) : aoSinal_(std::move(aoSinal)) {
    if (tubo[0] < 0) {
        if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    }
    leitor_ = std::make_unique<QSocketNotifier>(tubo[0], QSocketNotifier::Read);
    QObject::connect(leitor_.get(), &QSocketNotifier::activated, leitor_.get(), [this] {
        char byte = 0;
        // Reads until the non-blocking pipe is empty, so signals that arrived together each reach
        // the callback.
        while (read(tubo[0], &byte, 1) == 1)
            aoSinal_(static_cast<unsigned char>(byte));
    });
    instalado = true;
    Instala();
}

SinaisEncerramento::~SinaisEncerramento() {
    instalado = false;
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    for (int s : Sinais)
        sigaction(s, &padrao, nullptr);
}

void SinaisEncerramento::Reinstala() {
    if (instalado) Instala();
}

QString SinaisEncerramento::Nome(int sinal) {
    switch (sinal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QString::number(sinal);
    }
}
