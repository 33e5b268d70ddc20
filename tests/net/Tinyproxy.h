#pragma once
// A real tinyproxy of the test's own: a generated configuration on a free loopback port, with
// basic authentication, stopped with the object.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class Tinyproxy {
  public:
    ~Tinyproxy();
    // Starts it and waits until it accepts connections; false with the reason.
    bool Inicia(const QString& usuario, const QString& senha, QString& erro);
    int Porta() const { return porta_; }
    QString Log() const;

  private:
    QTemporaryDir dir_;
    QProcess processo_;
    int porta_ = 0;
};
