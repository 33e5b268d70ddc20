/*
 * Helper routines that run statements on the default database set by ConectaBanco. NewQRY builds a
 * throwaway statement, optionally with a fresh transaction from NewTrans. ExecuteSQL and GeraID
 * each use one for a single committed operation, while GetCampoSelect reuses the shared QryAux on
 * the default read transaction. The remaining routines only build SQL text: quoted literals, LIKE
 * patterns and date fragments.
 */
#include "db/RotinasBanco.h"
#include "common/Texto.h"

namespace {

// Throws until ConectaBanco has set DBPadrao, so every routine that needs a connection fails with
// this message before touching an unopened database.
BancoDados& BancoPadrao(TDM& dm) {
    if (!dm.DBPadrao) throw ErroBanco(QStringLiteral("Banco de dados não conectado"));
    return *dm.DBPadrao;
}

const QString Nulo = QStringLiteral(" NULL ");

} // namespace

// The base Consulta is built before the member propria_, so propria.get() is read before the
// pointer is moved into propria_.
QryTemporaria::QryTemporaria(QString nome, BancoDados* banco, std::unique_ptr<Transacao> propria,
                             Transacao* padrao)
    : Consulta(std::move(nome), banco, propria ? propria.get() : padrao), propria_(std::move(propria)) {
    Tag = propria_ ? 1 : 0;
}

std::unique_ptr<Transacao> NewTrans(TDM& dm, bool espera) {
    BancoDados& banco = BancoPadrao(dm);
    // The counter is raised first, so the first transaction is named "NewTrans1" and the next
    // "NewTrans2".
    const QString nome = QStringLiteral("NewTrans") + QString::number(++dm.ContTrans);
    return std::make_unique<Transacao>(
        nome, QStringList{"write", espera ? "wait" : "nowait", "rec_version", "read_committed"}, &banco);
}

std::unique_ptr<QryTemporaria> NewQRY(TDM& dm, bool transacaoPropria, bool espera) {
    BancoDados& banco = BancoPadrao(dm);
    const QString nome = QStringLiteral("NewQRY") + QString::number(++dm.ContQRY);
    std::unique_ptr<Transacao> propria = transacaoPropria ? NewTrans(dm, espera) : nullptr;
    return std::make_unique<QryTemporaria>(nome, &banco, std::move(propria), dm.TransPadrao);
}

int ExecuteSQL(TDM& dm, const QString& sql, QString& erro, bool espera) {
    erro.clear();
    std::unique_ptr<QryTemporaria> q;
    try {
        q = NewQRY(dm, true, espera);
        q->Transaction->StartTransaction();
        q->SQL.SetText(sql);
        q->ExecQuery();
        const int64_t n = q->RowsAffected();
        q->Close();
        q->Transaction->Commit();
        return n < 0 ? 0 : static_cast<int>(n);
    } catch (const std::exception& e) {
        QString nome;
        // q is still null when NewQRY itself threw, for example before connecting, and then the
        // message ends with an empty "Trans:" name.
        if (q) {
            nome = q->Transaction->Name;
            try {
                if (q->Transaction->Active()) q->Transaction->Rollback();
            } catch (const std::exception&) {
                // The release below drops it all the same.
            }
        }
        // For example "ExecuteSQL = <error text>\rTrans:NewTrans3".
        erro = QStringLiteral("ExecuteSQL = ") + TextoDoErro(e) + QStringLiteral("\rTrans:") + nome;
        return -1;
    }
}

int64_t GeraID(TDM& dm, const QString& gerador, int passo) {
    auto q = NewQRY(dm, true, true);
    q->Transaction->StartTransaction();
    // Gen_ID adds passo to the generator and returns the new value. With the generator at 41 and
    // passo 1 the answer is 42, and passo 0 reads the current value without changing it.
    q->SQL.SetText(QStringLiteral("Select Gen_ID(") + gerador + QLatin1Char(',') + QString::number(passo) +
                   QStringLiteral(") From RDB$DATABASE"));
    q->ExecQuery();
    const int64_t id = q->Fields(0).AsInt64();
    q->Close();
    q->Transaction->Commit();
    return id;
}

Valor GetCampoSelect(TDM& dm, const QString& sql, const Valor& padrao) {
    if (sql.trimmed().isEmpty()) return Valor(QString());
    Consulta& q = dm.QryAux;
    try {
        // QryAux is shared, so a result left open by an earlier caller is closed before the new
        // text is set.
        q.Close();
        q.SQL.SetText(sql);
        q.ExecQuery();
        // With padrao 0 and no row the answer is 0. A non-null first column is answered as it is,
        // whatever padrao holds.
        const Valor r = (q.Eof() || q.Fields(0).IsNull()) ? padrao : q.Fields(0);
        q.Close();
        return r;
    } catch (const std::exception& e) {
        q.Close();
        dm.ctx.ui.MsgErro(QStringLiteral("Erro no Sql do GetCampoSelect: ") + sql + QLatin1Char('\r') +
                          TextoDoErro(e));
        return Valor(QString());
    }
}

QString TextoSQL(const QString& texto) {
    QString r = texto;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString PadraoLike(const QString& texto, int tamanhoMax) {
    if (texto.contains(QLatin1Char('%'))) return IncluiSufixo(QStringLiteral("%"), texto);
    QString padrao = QLatin1Char('%') + FormataTexto(texto, 14, false, tamanhoMax) + QLatin1Char('%');
    // Each blank becomes %, so a formatted text "dipirona 500" matches any text holding "dipirona"
    // followed somewhere later by "500".
    return padrao.replace(QLatin1Char(' '), QLatin1Char('%'));
}

QString SQLLike(const QString& texto, int tamanhoMax) {
    return QStringLiteral(" COLLATE WIN_PTBR LIKE ") + TextoSQL(PadraoLike(texto, tamanhoMax)) +
           QLatin1Char(' ');
}

// An invalid (zero) date has no text form, so " NULL " is answered instead, padded so it can sit
// directly between other tokens.
QString SQLData(const QDateTime& data) {
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : Nulo;
}

QString SQLData(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : Nulo;
}

QString SQLDataHora(const QDateTime& data) {
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : Nulo;
}

QString SQLHora(const QDateTime& data) {
    return data.isValid() ? data.toString(QStringLiteral("HH:mm:ss")) : Nulo;
}
