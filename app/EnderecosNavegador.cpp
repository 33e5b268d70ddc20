/*
 * Builds the addresses the browser opens from the context's server, the client data and a fixed
 * site.
 */
#include "app/EnderecosNavegador.h"
#include "app/PerfilDistribuidora.h"
#include "common/Contexto.h"
#include "maintenance/Fabricante.h"

QString EnderecoZunaWeb(const Contexto& ctx) {
    // The web key is added after the selected server's address and "zuna/".
    return ctx.URLServidor + QStringLiteral("zuna/") + ctx.DadosCli.URLZunaWeb;
}

QString EnderecoSiteDistribuidora(const Contexto& ctx) {
    return ctx.DadosCli.URLDistrib;
}

QString EnderecoSiteFabricante() {
    return QString::fromUtf16(SiteFabricante);
}
