#pragma once
// Which server the web-service requests go to: the two base URLs and the one selected.
#include <QString>

struct Contexto;

// The built-in base URLs of the two servers; ZUNA_SERVIDOR1 / ZUNA_SERVIDOR2 override them.
QString URLPadraoServidor(int servidor);
// Fills ctx.URLServidor1 and ctx.URLServidor2 from the settings (each ends in "/").
void CarregaEnderecosServidores(Contexto& ctx);
// Selects server n (2, or else 1): URLServidor, DadosCli.Servidor, PGWeb, PGWebFotos, PGDown,
// then refreshes the status bar.
void DefineServidor(Contexto& ctx, int servidor);
