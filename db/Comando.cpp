/*
 * Keeps a statement's :NAME parameters in step with its SQL lines, prepares the statement through
 * the client library, and runs it either once or as a cursor whose rows land in linha_. Sincroniza
 * rebuilds the parameter names and value slots each time the text's version changes. Prepara then
 * reuses the prepared statement when the positional text is unchanged. Executa and AbreCursor both
 * prepare, close any open cursor and pack the positional values into the input message before the
 * engine call. Release goes in a fixed order: cursor, then statement and metadata, then the status
 * object.
 */
#include "db/Comando.h"
#include "common/Win1252.h"

using namespace Firebird;

Comando::~Comando() {
    // Handles are freed first, while banco_ still points at the database whose client Status() may
    // need.
    LiberaHandles();
    if (banco_) banco_->Desregistra(this);
}

void Comando::DefineBanco(BancoDados* banco) {
    if (banco_ == banco) return;
    // The statement belongs to the old connection, so it is dropped before switching.
    LiberaHandles();
    if (banco_) banco_->Desregistra(this);
    banco_ = banco;
    if (banco_) banco_->Registra(this);
}

void Comando::Sincroniza() {
    if (versaoLida_ == sql_.Versao()) return;
    versaoLida_ = sql_.Versao();
    // Example: "A = :X OR B = :X AND C = :Y" gives posicional_.nomes [X, X, Y], nomes_ [X, Y], two
    // NULL slots, and porPosicao_ [&slot0, &slot0, &slot1], so a repeated name is set once.
    posicional_ = ConverteParametros(sql_.Text());
    nomes_.clear();
    for (const QString& n : posicional_.nomes)
        if (!nomes_.contains(n)) nomes_ << n;
    valores_.assign(nomes_.size(), Valor());
    porPosicao_.clear();
    for (const QString& n : posicional_.nomes)
        porPosicao_.push_back(&valores_[nomes_.indexOf(n)]);
    proximoParametro_ = 0;
}

// Tries three lookups in turn: the slot after the last one found, an exact match, then a
// case-insensitive match. Returns -1 when none hits. Example: names [A, B, C] with A just found,
// so B is checked first.
int Comando::IndiceParametro(QAnyStringView nome) {
    Sincroniza();
    // Loops set the parameters in the same order row after row: the one after the last is
    // the likely one.
    qsizetype i = proximoParametro_ < nomes_.size() && QAnyStringView::equal(nomes_[proximoParametro_], nome)
                      ? proximoParametro_
                      : -1;
    for (qsizetype j = 0; i < 0 && j < nomes_.size(); ++j)
        if (QAnyStringView::equal(nomes_[j], nome)) i = j;
    for (qsizetype j = 0; i < 0 && j < nomes_.size(); ++j)
        if (QAnyStringView::compare(nomes_[j], nome, Qt::CaseInsensitive) == 0) i = j;
    if (i >= 0) proximoParametro_ = i + 1;
    return static_cast<int>(i);
}

Valor& Comando::Parametro(QAnyStringView nome) {
    const int i = IndiceParametro(nome);
    if (i < 0) throw ErroBanco(QStringLiteral("Parâmetro %1 não existe").arg(nome.toString()));
    return valores_[i];
}

bool Comando::TemParametro(QAnyStringView nome) {
    return IndiceParametro(nome) >= 0;
}

const QStringList& Comando::Parametros() {
    Sincroniza();
    return nomes_;
}

StatusFb& Comando::Status() {
    // Created on first use from the database's client, so a database must already be set.
    if (!st_) st_ = std::make_unique<StatusFb>(banco_->Cliente());
    return *st_;
}

void Comando::Prepara(Transacao& t) {
    Sincroniza();
    if (stmt_ && versaoPreparada_ == versaoLida_) return;
    // The SQL lines changed version but converted to the same text, so the existing statement is
    // kept.
    if (stmt_ && textoPreparado_ == posicional_.texto) {
        versaoPreparada_ = versaoLida_;
        return;
    }
    if (!banco_) throw ErroBanco(QStringLiteral("Comando sem banco de dados"));
    // Also clears textoPreparado_, so a failed preparation below is never mistaken for a prepared
    // one.
    LiberaStatement();
    if (posicional_.texto.trimmed().isEmpty()) throw ErroBanco(QStringLiteral("Comando SQL vazio"));
    FbCliente& cliente = banco_->Cliente();
    // The engine receives the text as Windows-1252 bytes.
    const QByteArray texto = ParaWin1252(posicional_.texto);
    cliente.Chama([&] {
        StatusFb& st = Status();
        stmt_ = banco_->Handle()->prepare(&st, t.Handle(), static_cast<unsigned>(texto.size()),
                                          texto.constData(), static_cast<unsigned>(banco_->SQLDialect),
                                          IStatement::PREPARE_PREFETCH_METADATA);
        flags_ = stmt_->getFlags(&st);
        IMessageMetadata* entrada = stmt_->getInputMetadata(&st);
        // The input metadata is released on both paths; entrada_ keeps what Inicia took from it.
        try {
            entrada_.Inicia(entrada, st);
        } catch (...) {
            entrada->release();
            throw;
        }
        entrada->release();
        saida_ = stmt_->getOutputMetadata(&st);
        colunas_ = DescreveColunas(saida_, st);
        linha_.assign(saida_->getMessageLength(&st), 0);
    });
    // Every positional parameter must map to one engine input. On a mismatch the statement is
    // freed, so the next call prepares again.
    if (porPosicao_.size() != entrada_.Quantidade()) {
        LiberaStatement();
        throw ErroBanco(QStringLiteral("Parâmetros do comando não conferem com o texto"));
    }
    textoPreparado_ = posicional_.texto;
    versaoPreparada_ = versaoLida_;
}

IMessageMetadata* Comando::EntradaMeta() const {
    return entrada_.Quantidade() ? entrada_.Metadados() : nullptr;
}

bool Comando::TemCursor() const {
    return (flags_ & IStatement::FLAG_HAS_CURSOR) != 0;
}

int64_t Comando::Executa(Transacao& t) {
    Prepara(t);
    FechaCursor();
    FbCliente& cliente = banco_->Cliente();
    return cliente.Chama([&] {
        StatusFb& st = Status();
        entrada_.Monta(porPosicao_, TextoVazioNulo, st);
        const bool comSaida = !colunas_.empty();
        // An output message is passed only when the statement has output columns; its row is then
        // read from linha_.
        stmt_->execute(&st, t.Handle(), EntradaMeta(), entrada_.Buffer(), comSaida ? saida_ : nullptr,
                       comSaida ? linha_.data() : nullptr);
        return static_cast<int64_t>(stmt_->getAffectedRecords(&st));
    });
}

void Comando::AbreCursor(Transacao& t) {
    Prepara(t);
    FechaCursor();
    FbCliente& cliente = banco_->Cliente();
    cliente.Chama([&] {
        StatusFb& st = Status();
        entrada_.Monta(porPosicao_, TextoVazioNulo, st);
        rs_ = stmt_->openCursor(&st, t.Handle(), EntradaMeta(), entrada_.Buffer(), saida_, 0);
    });
    // The transaction is told of the open cursor so it can close it through FechaCursor before it
    // ends.
    traCursor_ = &t;
    t.RegistraCursor(this);
}

bool Comando::BuscaProxima() {
    if (!rs_) return false;
    const int r = banco_->Cliente().Chama([&] { return rs_->fetchNext(&Status(), linha_.data()); });
    // Any result other than a row ends the cursor here.
    if (r == IStatus::RESULT_OK) return true;
    FechaCursor();
    return false;
}

void Comando::FechaCursor() {
    if (!rs_) return;
    // rs_ and traCursor_ are cleared before the engine call, so a second call or a failed close
    // finds no cursor left.
    IResultSet* rs = rs_;
    rs_ = nullptr;
    if (traCursor_) traCursor_->DesregistraCursor(this);
    traCursor_ = nullptr;
    try {
        rs->close(&Status()); // releases the interface on success
    } catch (const FbException&) {
        // A failed close does not release the interface, so it is released here.
        rs->release();
    }
}

void Comando::LiberaStatement() {
    FechaCursor();
    if (saida_) saida_->release();
    saida_ = nullptr;
    entrada_.Libera();
    colunas_.clear();
    if (stmt_) {
        try {
            stmt_->free(&Status()); // releases the interface on success
        } catch (const FbException&) {
            // As with the cursor, a failed free still needs the interface released.
            stmt_->release();
        }
    }
    stmt_ = nullptr;
    textoPreparado_.clear();
}

void Comando::LiberaHandles() {
    LiberaStatement();
    st_.reset();
}
