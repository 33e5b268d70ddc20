/*
 * Wraps one engine transaction whose handle lives in tra_, which is null while the transaction is
 * inactive. Each transaction is tied to one BancoDados, which keeps it registered.
 * StartTransaction builds the parameter block from Params and asks that database's attachment for
 * a handle. Cursors opened in the transaction are recorded through RegistraCursor, and commit,
 * rollback and the destructor close them all before the handle goes away.
 */
#include "db/Transacao.h"
#include <QHash>
#include <algorithm>

using namespace Firebird;

Transacao::Transacao(QString nome, QStringList parametros, BancoDados* banco)
    : Name(std::move(nome)), Params(std::move(parametros)) {
    SetDefaultDatabase(banco);
}

Transacao::~Transacao() {
    LiberaHandles();
    // Handles are released first, while banco_ still supplies the client the rollback needs.
    if (banco_) banco_->Desregistra(this);
}

void Transacao::SetDefaultDatabase(BancoDados* banco) {
    if (banco_ == banco) return;
    // The database cannot change under a live handle; passing the same database again returns at
    // once.
    if (Active()) throw ErroBanco(QStringLiteral("Transação %1 ativa: banco não pode mudar").arg(Name));
    if (banco_) banco_->Desregistra(this);
    banco_ = banco;
    if (banco_) banco_->Registra(this);
}

ITransaction* Transacao::Handle() const {
    if (!tra_) throw ErroBanco(QStringLiteral("Transação %1 não está ativa").arg(Name));
    return tra_;
}

QByteArray Transacao::Tpb(const FbCliente&) const {
    static const QHash<QString, char> itens = {
        {QStringLiteral("read"), isc_tpb_read},
        {QStringLiteral("write"), isc_tpb_write},
        {QStringLiteral("nowait"), isc_tpb_nowait},
        {QStringLiteral("wait"), isc_tpb_wait},
        {QStringLiteral("rec_version"), isc_tpb_rec_version},
        {QStringLiteral("no_rec_version"), isc_tpb_no_rec_version},
        {QStringLiteral("read_committed"), isc_tpb_read_committed},
        {QStringLiteral("concurrency"), isc_tpb_concurrency},
        {QStringLiteral("consistency"), isc_tpb_consistency},
    };
    // Each Params entry adds one byte after the version byte, matched with blanks trimmed and in
    // any case. The read set {"read","nowait","rec_version","read_committed"} gives five bytes. An
    // unknown name throws before any transaction is started.
    QByteArray tpb(1, char(isc_tpb_version3));
    for (const QString& p : Params) {
        const auto it = itens.find(p.trimmed().toLower());
        if (it == itens.end())
            throw ErroBanco(QStringLiteral("Parâmetro de transação desconhecido: %1").arg(p));
        tpb.append(it.value());
    }
    return tpb;
}

void Transacao::StartTransaction() {
    if (tra_) throw ErroBanco(QStringLiteral("Transação %1 já está ativa").arg(Name));
    if (!banco_) throw ErroBanco(QStringLiteral("Transação %1 sem banco de dados").arg(Name));
    FbCliente& cliente = banco_->Cliente();
    const QByteArray tpb = Tpb(cliente);
    cliente.Chama([&] {
        StatusFb st(cliente);
        tra_ = banco_->Handle()->startTransaction(&st, static_cast<unsigned>(tpb.size()),
                                                  reinterpret_cast<const unsigned char*>(tpb.constData()));
    });
}

void Transacao::Commit() {
    ITransaction* t = Handle();
    // Cursors are closed while the transaction they read in still exists.
    FechaCursores();
    banco_->Cliente().Chama([&] {
        StatusFb st(banco_->Cliente());
        t->commit(&st); // releases the interface on success
    });
    // tra_ is cleared only after the call returns, so if it throws the transaction still counts as
    // active and can still be rolled back.
    tra_ = nullptr;
}

void Transacao::CommitRetaining() {
    ITransaction* t = Handle();
    FechaCursores();
    banco_->Cliente().Chama([&] {
        StatusFb st(banco_->Cliente());
        // The handle stays valid after a retaining commit, so tra_ is kept and the transaction
        // stays active; its cursors are still closed.
        t->commitRetaining(&st);
    });
}

void Transacao::Rollback() {
    ITransaction* t = Handle();
    FechaCursores();
    banco_->Cliente().Chama([&] {
        StatusFb st(banco_->Cliente());
        t->rollback(&st); // releases the interface on success
    });
    tra_ = nullptr;
}

void Transacao::RegistraCursor(Cursor* c) {
    // A cursor registered twice is listed once.
    if (std::find(cursores_.begin(), cursores_.end(), c) == cursores_.end()) cursores_.push_back(c);
}

void Transacao::DesregistraCursor(Cursor* c) {
    cursores_.erase(std::remove(cursores_.begin(), cursores_.end(), c), cursores_.end());
}

void Transacao::FechaCursores() {
    // Newest first: a data set still reading registers after its statement's cursor and
    // needs that cursor to finish.
    const auto abertos = cursores_;
    // The loop walks a copy, so changes to cursores_ made while a cursor closes cannot disturb it.
    for (auto c = abertos.rbegin(); c != abertos.rend(); ++c)
        (*c)->FechaCursor();
    cursores_.clear();
}

void Transacao::LiberaHandles() {
    if (!tra_) return;
    FechaCursores();
    StatusFb st(banco_->Cliente());
    try {
        tra_->rollback(&st);
    } catch (const FbException&) {
        // When the rollback fails the interface is only released, so the handle is dropped either
        // way.
        tra_->release();
    }
    tra_ = nullptr;
}
