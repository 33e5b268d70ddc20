#pragma once
// The three small tables that travel with every update cycle before the products: the
// distributor's company settings and ordering parameters (into DadosParametros) and the payment
// conditions (replacing CONDPGTO). Each answers true when its table was fetched and read whole.
#include "db/TDM.h"
#include "sync/BuscaTabela.h"

bool AtualizarConfigEmpresa(Contexto& ctx, const BuscaTabela& busca);
// May change DadosCli.codListaPrecos: with Ignorar_ListaPrCli every later fetch asks for the
// default price list.
bool AtualizarParametros(Contexto& ctx, const BuscaTabela& busca);
// The delete and the inserts share one transaction: a failed update keeps the old conditions.
bool AtualizarCondicoesPagamento(TDM& dm, const BuscaTabela& busca);
