#pragma once
// The real fetch behind the update routines: the distributor's table script, its reply
// converted once from Windows-1252 into the document the readers take.
#include "sync/BuscaTabela.h"

struct Contexto;

BuscaTabela BuscaDoServidor(Contexto& ctx);
