/*
 * Posts only the client's cnpj to a named plain-text script and returns the decoded reply.
 * getNewIDPedidoWeb builds on it and keeps the reply only when it passes a strict format check.
 */
#include "net/GetDadosMySQLSimples.h"

#include "common/Contexto.h"
#include "net/PostaScript.h"

#include <algorithm>

bool GetDadosMySQLSimples(Contexto& ctx, const QString& PaginaPhp, QString& Retorno, QString& Erro) {
    Retorno.clear();
    Erro.clear();
    FormularioHTTP form;
    form.AdicionaCampo(QStringLiteral("cnpj"), ctx.DadosCli.CnpjWEB);
    const RespostaHTTP r = PostaFormulario(ctx, ScriptsWeb::Simples(PaginaPhp), form);
    if (!r.ok) {
        Erro = r.erro;
        ctx.ui.MsgAviso(Erro);
        return false;
    }
    Retorno = r.Texto();
    return true;
}

QString getNewIDPedidoWeb(Contexto& ctx) {
    QString id, erro;
    GetDadosMySQLSimples(ctx, QStringLiteral("GetNewID.php"), id, erro);
    // A failed post leaves erro set and id cleared, so the check fails and an empty id is
    // returned. The test c.unicode() < 128 rejects accented letters that isLetterOrNumber alone
    // would accept.
    const bool valido = erro.isEmpty() && id.size() == 9 && std::all_of(id.begin(), id.end(), [](QChar c) {
                            return c.unicode() < 128 && c.isLetterOrNumber();
                        });
    return valido ? id : QString();
}
