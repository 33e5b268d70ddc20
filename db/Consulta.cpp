/*
 * Gives a Comando over its own SQL lines a component-style interface: parameters by name,
 * ExecQuery, navigation, and a current row copied out of the message buffer into Valor values.
 * TransacaoAtiva starts the transaction before any preparation. Past the last row, or after Close,
 * the row holds one NULL per column.
 */
#include "db/Consulta.h"

Consulta::Consulta(QString nome, BancoDados* banco, Transacao* transacao)
    : Name(std::move(nome)), Transaction(transacao), cmd_(SQL) {
    cmd_.DefineBanco(banco);
}

Transacao& Consulta::TransacaoAtiva() {
    if (!Transaction) throw ErroBanco(QStringLiteral("%1: sem transação").arg(Name));
    if (!Transaction->Active()) Transaction->StartTransaction();
    return *Transaction;
}

void Consulta::Prepare() {
    cmd_.Prepara(TransacaoAtiva());
}

void Consulta::ExecQuery() {
    // A previous result is closed first, so a rerun never reads rows of the old cursor.
    Close();
    Transacao& t = TransacaoAtiva();
    cmd_.Prepara(t);
    if (cmd_.TemCursor()) {
        cmd_.AbreCursor(t);
        aberta_ = true;
        afetadas_ = 0;
        // Loads the first row, or sets Eof on an empty result.
        Next();
        return;
    }
    afetadas_ = cmd_.Executa(t);
    // A statement without a cursor can still return one row, which is copied here and left
    // readable through Fields.
    if (!cmd_.Colunas().empty()) {
        // A single output row (RETURNING, a procedure's outputs).
        linha_.clear();
        for (const ColunaFb& c : cmd_.Colunas())
            linha_.push_back(LeColuna(c, cmd_.Linha(), AparaBrancos));
        eof_ = false;
    }
}

void Consulta::LeLinha() {
    const auto& colunas = cmd_.Colunas();
    linha_.resize(colunas.size());
    for (size_t i = 0; i < colunas.size(); ++i)
        linha_[i] = LeColuna(colunas[i], cmd_.Linha(), AparaBrancos);
}

void Consulta::Next() {
    if (cmd_.CursorAberto() && cmd_.BuscaProxima()) {
        LeLinha();
        eof_ = false;
        return;
    }
    eof_ = true;
    linha_.assign(cmd_.Colunas().size(), Valor());
}

void Consulta::Close() {
    cmd_.FechaCursor();
    aberta_ = false;
    eof_ = true;
    linha_.assign(cmd_.Colunas().size(), Valor());
}

const Valor& Consulta::FieldByName(const QString& nome) const {
    const auto& colunas = cmd_.Colunas();
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return linha_.at(i);
    throw ErroBanco(QStringLiteral("%1: campo %2 não encontrado").arg(Name, nome));
}
