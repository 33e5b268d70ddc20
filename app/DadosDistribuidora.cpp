/*
 * Fills the client fields from the edition's distributor profile and selects server 1. The server
 * addresses are loaded before the profile is looked up.
 */
#include "app/DadosDistribuidora.h"
#include "app/PerfilDistribuidora.h"
#include "common/Ajustes.h"
#include "common/Contexto.h"
#include "common/Texto.h"
#include "net/DefineServidor.h"

void CarregaDadosDistribuidora(Contexto& ctx) {
    // Cleared first, so that an unknown profile does not leave an earlier web key in place.
    ctx.DadosCli.URLZunaWeb.clear();
    CarregaEnderecosServidores(ctx);
    const PerfilDistribuidora* perfil = LocalizaPerfil(ctx.IdDistribuidora);
    if (!perfil) {
        ctx.ui.MsgErro(QStringLiteral("ID DA DISTRIBUIDORA NÃO DEFINIDO!"));
        // Locks with "01" and returns before any profile field is copied.
        ctx.BloqueiaSistema(QStringLiteral("01"));
        return;
    }
    auto& cli = ctx.DadosCli;
    cli.NomeDistrib = perfil->NomeExibicao.toString();
    cli.CnpjWEB = perfil->CNPJ.toString();
    cli.FoneDistrib = perfil->Fone.toString();
    cli.URLDistrib = perfil->Site.toString();
    cli.URLZunaWeb = perfil->ChaveWeb.toString();
    // The built-in password stays the default; an installation may set its own.
    ctx.SenhaZip = Ajuste("ZUNA_SENHAZIP", EmbaralhaTexto(perfil->SenhaZipEmbaralhada.toString()));
    DefineServidor(ctx, 1);
}
