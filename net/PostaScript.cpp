/*
 * Builds each request from the script's bounds and the proxy settings, sets the body kind, and
 * runs it through ExecutaRequisicao with the window interface. PostaFormulario and PostaUrlEncoded
 * address DadosCli.PGWeb + script name, so DefineServidor must have set PGWeb first.
 * PostaFormularioEm takes a full URL instead and expects an already scaled read time-out.
 */
#include "net/PostaScript.h"

#include "common/Contexto.h"
#include "net/ClienteHTTP.h"
#include "net/ConfiguraHTTP.h"
#include "net/TemposRede.h"

namespace {

// ConfiguraHTTP runs first, so the script's decoding, deadline and size limit set afterwards
// override anything it put in those fields.
RequisicaoHTTP Prepara(const Contexto& ctx, const QString& url, const ScriptWeb& script, int tempoLeituraMs) {
    RequisicaoHTTP req;
    req.url = url;
    ConfiguraHTTP(req, ctx.DadosProxy, tempoLeituraMs);
    req.descomprime = script.descomprime;
    // The deadline is scaled here; the read time-out arrives already scaled from the callers.
    req.prazoMs = TempoRede(script.prazoMs);
    req.limiteBytes = script.limiteBytes;
    return req;
}

} // namespace

RespostaHTTP PostaFormularioEm(Contexto& ctx, const QString& url, const ScriptWeb& script, int tempoLeituraMs,
                               const FormularioHTTP& form) {
    RequisicaoHTTP req = Prepara(ctx, url, script, tempoLeituraMs);
    req.corpo = RequisicaoHTTP::Corpo::Multipart;
    req.formulario = form;
    return ExecutaRequisicao(ctx.ui, req);
}

RespostaHTTP PostaFormulario(Contexto& ctx, const ScriptWeb& script, const FormularioHTTP& form) {
    return PostaFormularioEm(ctx, ctx.DadosCli.PGWeb + script.nome, script, TempoRede(script.tempoLeituraMs),
                             form);
}

RespostaHTTP PostaUrlEncoded(Contexto& ctx, const ScriptWeb& script,
                             const QList<QPair<QString, QString>>& campos) {
    RequisicaoHTTP req =
        Prepara(ctx, ctx.DadosCli.PGWeb + script.nome, script, TempoRede(script.tempoLeituraMs));
    req.corpo = RequisicaoHTTP::Corpo::UrlEncoded;
    req.camposUrlEncoded = campos;
    return ExecutaRequisicao(ctx.ui, req);
}
