#pragma once
// The distributor this build serves, chosen when the program is built (ZUNA_DISTRIBUIDORA).
#include <QString>

struct Contexto;

QString IdDistribuidoraEdicao();
// IdDistribuidora := the code; TituloInstancia := "ZUNA_" + the code.
void DefineEdicao(Contexto& ctx, const QString& idDistribuidora);
