#pragma once
// SIGTERM, SIGINT and SIGHUP (a "kill", a logout, a shutdown, Ctrl+C) end the program the way
// "Sair" does instead of killing it where it stands. The handler only writes the signal's number
// to a pipe; the event loop reads it and calls `aoSinal`, so all the closing runs as ordinary code.
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

class SinaisEncerramento {
  public:
    explicit SinaisEncerramento(std::function<void(int sinal)> aoSinal);
    ~SinaisEncerramento();
    SinaisEncerramento(const SinaisEncerramento&) = delete;
    SinaisEncerramento& operator=(const SinaisEncerramento&) = delete;

    // Puts the handlers back in place: the database engine installs its own for SIGINT and SIGTERM
    // when it starts, which would swallow them. Nothing happens before the first object exists.
    static void Reinstala();
    // "SIGTERM", "SIGINT", "SIGHUP".
    static QString Nome(int sinal);

  private:
    std::function<void(int)> aoSinal_;
    std::unique_ptr<QSocketNotifier> leitor_;
};
