#pragma once
// The database connection (the data module's DB): one attachment with its parameters.
// Statements, data sets and transactions made on it register themselves, so that closing the
// connection first releases every handle that depends on it.
#include "db/FbCliente.h"
#include <QString>
#include <functional>
#include <vector>

class DependenteBanco {
  public:
    // Drops every engine handle; called before the attachment goes away.
    virtual void LiberaHandles() = 0;

  protected:
    ~DependenteBanco() = default;
};

class BancoDados {
  public:
    explicit BancoDados(QString nome = QStringLiteral("DB")) : Name(std::move(nome)) {}
    ~BancoDados();
    BancoDados(const BancoDados&) = delete;
    BancoDados& operator=(const BancoDados&) = delete;

    QString Name;
    QString LibraryName; // the client library; empty = the system's
    QString DBName;      // a local file path, or "host:path" / "host/port:path" for a server
    QString UserName;
    QString Password;
    QString CharSet = QStringLiteral("WIN1252");
    QString RoleName;
    int SQLDialect = 3;
    // Called every few hundred rows of a long fetch, to keep the window painted.
    std::function<void()> MantemViva;

    void Open();  // throws ErroBanco
    void Close(); // rolls back what is still active; never throws
    bool Connected() const { return att_ != nullptr; }
    // A local path opens with the embedded engine, never through a server.
    bool Local() const;

    FbCliente& Cliente() const;
    Firebird::IAttachment* Handle() const;

    void Registra(DependenteBanco* d);
    void Desregistra(DependenteBanco* d);
    size_t QuantidadeDependentes() const { return dependentes_.size(); }

  private:
    FbCliente* cliente_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
    std::vector<DependenteBanco*> dependentes_;
};
