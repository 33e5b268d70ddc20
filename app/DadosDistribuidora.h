#pragma once
// Loads the edition's distributor profile into the context and derives the server URLs.
#include <QString>

struct Contexto;

// Copies the profile of ctx.IdDistribuidora into DadosCli, unscrambles SenhaZip and selects
// server 1. An unknown code shows the error and locks the program with "01".
void CarregaDadosDistribuidora(Contexto& ctx);

// The built-in base URLs of the two servers; ZUNA_SERVIDOR1 / ZUNA_SERVIDOR2 override them.
QString URLPadraoServidor(int servidor);
// Fills ctx.URLServidor1 and ctx.URLServidor2 from the settings (each ends in "/").
void CarregaEnderecosServidores(Contexto& ctx);
// Selects server n (2, or else 1): URLServidor, DadosCli.Servidor, PGWeb, PGWebFotos, PGDown,
// then refreshes the status bar.
void DefineServidor(Contexto& ctx, int servidor);
