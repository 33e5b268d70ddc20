#pragma once
// Picking a server that answers (server 1, else server 2) and checking that this program's
// version is not below the minimum that server still serves.
#include <QString>

struct Contexto;

// Selects server n and asks its status script up to three times, a second apart. true when it
// answered exactly "S"; "N" counts as down at once. `erro` keeps the last transport error.
bool VerificaServidor(Contexto& ctx, int servidor, QString& erro);

// Asks server n for the minimum and the downloadable versions (VersaoMin, VersaoDown).
// 1: this program may run. 0: it is older; the program is locked with "13" and the self-update
// has been started. -1: no valid answer (`erro` holds the transport error, if any).
int VerificaVersaoMinima(Contexto& ctx, int servidor, QString& erro);

// Server 1, else server 2, then the version check; each failure shows its warning box.
// true when a server was found and the version check gave 1.
bool SelecionaServidor(Contexto& ctx);
