#pragma once
// SIGTERM, SIGINT and SIGHUP (a "kill", a logout, a shutdown, Ctrl+C) end the program the way
// "Sair" does instead of killing it where it stands. The handler only writes the signal's number
// to a pipe; the event loop reads it and emits Pedido, so all the closing runs as ordinary code.
#include <QObject>

class QSocketNotifier;

class SinaisEncerramento : public QObject {
    Q_OBJECT
  public:
    explicit SinaisEncerramento(QObject* pai = nullptr);
    ~SinaisEncerramento() override;

    // Puts the handlers back in place: the database engine installs its own for SIGINT and SIGTERM
    // when it starts, which would swallow them. Nothing happens before the first object exists.
    static void Reinstala();
    // "SIGTERM", "SIGINT", "SIGHUP".
    static QString Nome(int sinal);

  Q_SIGNALS:
    void Pedido(int sinal);

  private:
    QSocketNotifier* leitor_ = nullptr;
};
