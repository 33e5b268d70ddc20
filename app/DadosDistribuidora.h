#pragma once
// Loads the edition's distributor profile into the context and derives the server URLs
// (DefineServidor, which the server selection shares).
#include "net/DefineServidor.h"
#include <QString>

struct Contexto;

// Copies the profile of ctx.IdDistribuidora into DadosCli, unscrambles SenhaZip and selects
// server 1. An unknown code shows the error and locks the program with "01".
void CarregaDadosDistribuidora(Contexto& ctx);
