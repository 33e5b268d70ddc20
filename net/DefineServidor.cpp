/*
 * Resolves the two server base URLs from the settings or the built-in defaults, and derives the
 * per-server addresses in DadosCli from whichever base is selected. DefineServidor loads the pair
 * itself when either is empty, so it works even if CarregaEnderecosServidores has not run.
 */
#include "net/DefineServidor.h"

#include "common/Ajustes.h"
#include "common/Contexto.h"

namespace {
QString ComBarraFinal(QString url) {
    if (!url.endsWith(u'/')) url += u'/';
    return url;
}
} // namespace

QString URLPadraoServidor(int servidor) {
    return servidor == 2 ? QStringLiteral("http://pedidos2.quorvex.com.br/")
                         : QStringLiteral("http://pedidos.quorvex.com.br/");
}

void CarregaEnderecosServidores(Contexto& ctx) {
    ctx.URLServidor1 = ComBarraFinal(Ajuste("ZUNA_SERVIDOR1", URLPadraoServidor(1)));
    ctx.URLServidor2 = ComBarraFinal(Ajuste("ZUNA_SERVIDOR2", URLPadraoServidor(2)));
}

void DefineServidor(Contexto& ctx, int servidor) {
    if (ctx.URLServidor1.isEmpty() || ctx.URLServidor2.isEmpty()) CarregaEnderecosServidores(ctx);
    // Any value other than 2 selects server 1.
    ctx.URLServidor = servidor == 2 ? ctx.URLServidor2 : ctx.URLServidor1;
    auto& cli = ctx.DadosCli;
    cli.Servidor = servidor;
    cli.PGWeb = ctx.URLServidor + QStringLiteral("mobile/") + ctx.VersaoWS + u'/';
    cli.PGWebFotos =
        ctx.URLServidor + QStringLiteral("mobile/imagens/") + cli.CnpjWEB + QStringLiteral("/imgProdutos/");
    cli.PGDown = ctx.URLServidor + cli.NomeDistrib.toLower() + u'/';
    ctx.ui.AtualizaBarraStatus();
}
