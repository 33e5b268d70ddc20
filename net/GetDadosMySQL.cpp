/*
 * Fetches one server table by posting a fixed set of client fields to the table script, then
 * judges the reply. GetDadosMySQLBruto repeats the post after transport failures and hands the
 * first reply that arrives to InterpretaTabela. GetDadosMySQL decodes those bytes from
 * Windows-1252 and wraps a table in a JSON object keyed by Tag. A switch to server 2 inside the
 * loop goes through DefineServidor, so it also changes the server for every later request on ctx.
 */
#include "net/GetDadosMySQL.h"

#include "common/Contexto.h"
#include "common/Win1252.h"
#include "net/DefineServidor.h"
#include "net/PostaScript.h"
#include "net/TemposRede.h"

namespace {

constexpr int PausaEntreTentativasMs = 2000;

// A full fetch, or a partial one without a valid last-import date, asks for everything since
// 2000-01-01; otherwise it sends the last import date in yyyy-MM-dd form.
QString DataAlteracao(const TDadosCli& cli, bool ExpParcial) {
    if (ExpParcial && cli.DtLastImport.isValid())
        return cli.DtLastImport.toString(QStringLiteral("yyyy-MM-dd"));
    return QStringLiteral("2000-01-01");
}

FormularioHTTP FormularioTabela(const TDadosCli& cli, const QString& Tabela, bool ExpParcial,
                                const QString& SqlWhere) {
    FormularioHTTP form;
    form.AdicionaCampo(QStringLiteral("cnpj"), cli.CnpjWEB);
    form.AdicionaCampo(QStringLiteral("tabela"), Tabela);
    form.AdicionaCampo(QStringLiteral("codlistapreco"), cli.codListaPrecos);
    form.AdicionaCampo(QStringLiteral("ufcliente"), cli.UF);
    form.AdicionaCampo(QStringLiteral("dtalteracao"), DataAlteracao(cli, ExpParcial));
    form.AdicionaCampo(QStringLiteral("vendedor"), QStringLiteral("0"));
    form.AdicionaCampo(QStringLiteral("device_id"), QStringLiteral("DEVICE_ZUNA_CLIENT"));
    form.AdicionaCampo(QStringLiteral("sqlwhere"), SqlWhere);
    form.AdicionaCampo(QStringLiteral("codcli"), QString::number(cli.Cod));
    return form;
}

// A reply that arrived whole: "-9", empty, an error code, or the table.
bool InterpretaTabela(const QString& Tag, QByteArray corpo, QByteArray& Resposta, QString& Erro,
                      bool ExpParcial) {
    // "-9" means nothing new only for a partial fetch. In a full fetch it is cleared, so it is
    // reported as a blank reply.
    if (corpo == "-9") {
        if (ExpParcial) {
            Resposta = corpo;
            return true;
        }
        corpo.clear();
    }
    if (corpo.isEmpty()) {
        Erro = QStringLiteral("Retorno em Branco para \"") + Tag + u'"';
        return false;
    }
    // Resposta is set before the check, so the caller still receives a reply that fails
    // validation.
    Resposta = corpo;
    QString codErro;
    // Only the first two bytes are checked, because '[{' opens a table array.
    if (!ValidaRetornoJSON(DeWin1252(corpo.left(2)), codErro)) {
        Erro = QStringLiteral("Erro ao Validar Retorno ") + Tag + QStringLiteral("\rCód. Erro: ") + codErro;
        return false;
    }
    return true;
}

} // namespace

bool GetDadosMySQLBruto(Contexto& ctx, const QString& Tag, const QString& Tabela, QByteArray& Resposta,
                        QString& Erro, bool ExpParcial, int NOver, const QString& SqlWhere) {
    for (;;) {
        Erro.clear();
        Resposta.clear();
        const RespostaHTTP r = PostaFormulario(ctx, ScriptsWeb::GetDadosKV,
                                               FormularioTabela(ctx.DadosCli, Tabela, ExpParcial, SqlWhere));
        if (r.ok) return InterpretaTabela(Tag, r.corpo, Resposta, Erro, ExpParcial);

        // Only a failed transport is tried again; the switch to server 2 is kept for the whole run.
        // A reply refused for its size, or one that ran out its deadline, would only do it again.
        Erro = r.erro;
        // Trace from NOver 1 on server 1: attempts 1 to 3 fail and pause, and the fourth switches
        // to server 2 without a pause and resets NOver to 2. Attempts 2 to 5 then run there, and a
        // failure at 5 gives up, for eight attempts in all. Starting already on server 2, attempts
        // 1 to 5 run.
        if (r.excedeuLimite || r.excedeuPrazo || NOver > 4) return false;
        if (ctx.DadosCli.Servidor == 1 && NOver == 4) {
            DefineServidor(ctx, 2);
            NOver = 2;
            continue;
        }
        PausaRede(ctx.ui, PausaEntreTentativasMs);
        ++NOver;
    }
}

bool GetDadosMySQL(Contexto& ctx, const QString& Tag, const QString& Tabela, QString& Retorno, QString& Erro,
                   bool ExpParcial, int NOver, const QString& SqlWhere) {
    QByteArray resposta;
    const bool ok = GetDadosMySQLBruto(ctx, Tag, Tabela, resposta, Erro, ExpParcial, NOver, SqlWhere);
    Retorno = DeWin1252(resposta);
    // "-9" comes back unwrapped so callers can compare it directly; a failed fetch also leaves
    // Retorno unwrapped.
    if (ok && resposta != "-9") Retorno = MontaJSONTabela(Retorno, Tag);
    return ok;
}

QString MontaJSONTabela(const QString& resposta, const QString& tag) {
    // Example: tag 'Produtos' and reply '[{...}]' give {"Produtos":[{...}]}.
    return u'{' + (u'"' + tag + u'"') + u':' + resposta + u'}';
}

bool ValidaRetornoJSON(const QString& resposta, QString& codErro) {
    // An empty or one-character reply fails, with codErro holding whatever characters there are.
    if (resposta.startsWith(QLatin1String("[{"))) {
        codErro.clear();
        return true;
    }
    codErro = resposta.left(2);
    return false;
}
