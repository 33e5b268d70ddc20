#pragma once
// A named transaction with its parameter list ("read", "write", "nowait", "wait",
// "rec_version", "read_committed", ...), as the data module and the helper routines declare them.
#include "db/BancoDados.h"
#include <QStringList>
#include <vector>

class Transacao : public DependenteBanco {
  public:
    // Something (a statement's cursor) that must close before this transaction ends.
    class Cursor {
      public:
        virtual void FechaCursor() = 0;

      protected:
        ~Cursor() = default;
    };

    Transacao(QString nome, QStringList parametros, BancoDados* banco = nullptr);
    virtual ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    QString Name;
    QStringList Params;

    void SetDefaultDatabase(BancoDados* banco);
    BancoDados* DefaultDatabase() const { return banco_; }

    // All throw ErroBanco. Commit and Rollback of an inactive transaction are errors, as in the
    // components the program was written for; callers test Active() first where they may.
    void StartTransaction();
    void Commit();
    void CommitRetaining();
    void Rollback();
    bool Active() const { return tra_ != nullptr; }
    Firebird::ITransaction* Handle() const;

    void RegistraCursor(Cursor* c);
    void DesregistraCursor(Cursor* c);

    void LiberaHandles() override;

  private:
    void FechaCursores();
    QByteArray Tpb(const FbCliente& cliente) const;

    BancoDados* banco_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
    std::vector<Cursor*> cursores_;
};
