/*
 * Posts an empty form under the status script's settings and returns success, with the reply text
 * or the error message; both outputs are cleared first.
 */
#include "net/ConsultaURL.h"

#include "net/PostaScript.h"
#include "net/ScriptsWeb.h"

bool ConsultaURL(Contexto& ctx, const QString& url, QString& resposta, QString& erro, int tempoLeituraMs) {
    resposta.clear();
    erro.clear();
    const RespostaHTTP r = PostaFormularioEm(ctx, url, ScriptsWeb::Status, tempoLeituraMs, FormularioHTTP());
    if (!r.ok) {
        erro = r.erro;
        return false;
    }
    resposta = r.Texto();
    return true;
}
