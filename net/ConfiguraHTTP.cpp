#include "net/ConfiguraHTTP.h"

#include "common/Contexto.h"

void ConfiguraHTTP(RequisicaoHTTP& req, const TDadosProxy& proxy, int tempoLeituraMs) {
    // Start from nothing so a reused description carries no header, agent or proxy over.
    req.agenteUsuario.clear();
    req.tempoLeituraMs = tempoLeituraMs;
    req.tempoConexaoMs = TempoConexaoMs;
    req.cabecalhos = {
        {"Pragma", "no-cache"},
        {"Cache-control", "no-cache"},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Charset", "iso-8859-1, utf-8, utf-16, *;q=0.1"},
        {"Accept-Encoding", "deflate, gzip, identity, *;q=0"},
    };
    // Stays only for a urlencoded body; a multipart body brings its own with the boundary.
    req.tipoConteudo = "application/x-www-form-urlencoded";
    req.proxy.reset();
    if (proxy.TemProxy) req.proxy = ProxyHTTP{proxy.Host, proxy.Porta, proxy.User, proxy.Senha};
}
