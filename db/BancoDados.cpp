#include "db/BancoDados.h"
#include <QFile>
#include <algorithm>

using namespace Firebird;

namespace {

// The embedded engine, and garbage collected by the attachment's own calls: the background
// collector thread, racing a long update and its commit, can leave pages on disk out of their
// careful-write order (a fragment freed before the record pointing to it is rewritten), and a
// process killed at that moment leaves a damaged file.
constexpr const char* ConfigEmbutido = "Providers=Engine12\nGCPolicy=cooperative";

} // namespace

BancoDados::~BancoDados() {
    Close();
}

bool BancoDados::Local() const {
    // "host:path", "host/port:path" and "inet://..." name a server; a Linux path has no colon.
    return !DBName.contains(QLatin1Char(':'));
}

FbCliente& BancoDados::Cliente() const {
    if (!cliente_) throw ErroBanco(QStringLiteral("Banco de dados não conectado"));
    return *cliente_;
}

IAttachment* BancoDados::Handle() const {
    if (!att_) throw ErroBanco(QStringLiteral("Banco de dados não conectado"));
    return att_;
}

void BancoDados::Open() {
    if (att_) return;
    QString erro;
    FbCliente* cliente = FbCliente::Carrega(LibraryName, &erro);
    if (!cliente) throw ErroBanco(erro);
    cliente->Chama([&] {
        StatusFb st(*cliente);
        IXpbBuilder* dpb = cliente->Util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        try {
            dpb->insertString(&st, isc_dpb_user_name, UserName.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_password, Password.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_lc_ctype, CharSet.toLatin1().constData());
            if (!RoleName.isEmpty())
                dpb->insertString(&st, isc_dpb_sql_role_name, RoleName.toUtf8().constData());
            dpb->insertInt(&st, isc_dpb_sql_dialect, SQLDialect);
            if (Local()) dpb->insertString(&st, isc_dpb_config, ConfigEmbutido);
            const QByteArray nome = QFile::encodeName(DBName);
            att_ = cliente->Provedor()->attachDatabase(&st, nome.constData(), dpb->getBufferLength(&st),
                                                       dpb->getBuffer(&st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    });
    cliente_ = cliente;
}

void BancoDados::Close() {
    // Copy: a dependent may unregister while it releases.
    const auto deps = dependentes_;
    for (DependenteBanco* d : deps)
        d->LiberaHandles();
    if (!att_) return;
    StatusFb st(*cliente_);
    try {
        att_->detach(&st); // releases the interface on success
    } catch (const FbException&) {
        // A connection that cannot detach cleanly is dropped all the same.
        att_->release();
    }
    att_ = nullptr;
}

void BancoDados::Registra(DependenteBanco* d) {
    dependentes_.push_back(d);
}

void BancoDados::Desregistra(DependenteBanco* d) {
    dependentes_.erase(std::remove(dependentes_.begin(), dependentes_.end(), d), dependentes_.end());
}
