#pragma once
// The Firebird client library, loaded at run time so that a missing or broken library is an
// error the program can show (and so that an installation may carry its own copy).
#include "db/ErroBanco.h"
#include <QString>
#include <firebird/Interface.h>
#include <utility>

class FbCliente {
  public:
    // The library at `biblioteca` (empty = the system's libfbclient), loaded once per process.
    // nullptr and *erro when it cannot be loaded.
    static FbCliente* Carrega(const QString& biblioteca, QString* erro);

    Firebird::IMaster* Master() const { return master_; }
    Firebird::IUtil* Util() const { return util_; }
    Firebird::IProvider* Provedor() const { return provedor_; }

    // The engine's error as one text (its lines joined by "\n") with the first error code.
    ErroBanco Erro(const Firebird::FbException& e) const;

    // Runs f, turning the engine's exception into ErroBanco.
    template <class F> auto Chama(F&& f) const -> decltype(f()) {
        try {
            return f();
        } catch (const Firebird::FbException& e) {
            throw Erro(e);
        }
    }

  private:
    FbCliente(Firebird::IMaster* master);
    Firebird::IMaster* master_;
    Firebird::IUtil* util_;
    Firebird::IProvider* provedor_;
};

// A status object for a sequence of calls; throws Firebird::FbException on errors.
class StatusFb : public Firebird::ThrowStatusWrapper {
  public:
    explicit StatusFb(const FbCliente& cliente) : ThrowStatusWrapper(cliente.Master()->getStatus()) {}
    ~StatusFb() { dispose(); }
    StatusFb(const StatusFb&) = delete;
    StatusFb& operator=(const StatusFb&) = delete;
};
