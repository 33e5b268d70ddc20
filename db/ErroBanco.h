#pragma once
// The error of a database operation, with the engine's message as the user will read it.
// Raised inside the data-access layer; the routine that started the work catches it and shows
// or returns its text.
#include <QString>
#include <exception>

class ErroBanco : public std::exception {
  public:
    explicit ErroBanco(QString mensagem, long codigo = 0)
        : mensagem_(std::move(mensagem)), codigo_(codigo), utf8_(mensagem_.toUtf8()) {}
    const QString& Mensagem() const { return mensagem_; }
    // First engine error code (isc_...), 0 when the error did not come from the engine.
    long Codigo() const { return codigo_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString mensagem_;
    long codigo_;
    QByteArray utf8_;
};

// The message of any exception a database routine catches.
inline QString TextoDoErro(const std::exception& e) {
    if (auto* b = dynamic_cast<const ErroBanco*>(&e)) return b->Mensagem();
    return QString::fromUtf8(e.what());
}
