#include "net/PostaScript.h"

#include "common/Contexto.h"
#include "net/ClienteHTTP.h"
#include "net/ConfiguraHTTP.h"
#include "net/TemposRede.h"

namespace {

RequisicaoHTTP Prepara(const Contexto& ctx, const QString& url, int tempoLeituraMs, bool descomprime) {
    RequisicaoHTTP req;
    req.url = url;
    ConfiguraHTTP(req, ctx.DadosProxy, tempoLeituraMs);
    req.descomprime = descomprime;
    return req;
}

} // namespace

RespostaHTTP PostaFormularioEm(Contexto& ctx, const QString& url, int tempoLeituraMs, bool descomprime,
                               const FormularioHTTP& form) {
    RequisicaoHTTP req = Prepara(ctx, url, tempoLeituraMs, descomprime);
    req.corpo = RequisicaoHTTP::Corpo::Multipart;
    req.formulario = form;
    return ExecutaRequisicao(ctx.ui, req);
}

RespostaHTTP PostaFormulario(Contexto& ctx, const ScriptWeb& script, const FormularioHTTP& form) {
    return PostaFormularioEm(ctx, ctx.DadosCli.PGWeb + script.nome, TempoRede(script.tempoLeituraMs),
                             script.descomprime, form);
}

RespostaHTTP PostaUrlEncoded(Contexto& ctx, const ScriptWeb& script,
                             const QList<QPair<QString, QString>>& campos) {
    RequisicaoHTTP req = Prepara(ctx, ctx.DadosCli.PGWeb + script.nome, TempoRede(script.tempoLeituraMs),
                                 script.descomprime);
    req.corpo = RequisicaoHTTP::Corpo::UrlEncoded;
    req.camposUrlEncoded = campos;
    return ExecutaRequisicao(ctx.ui, req);
}
