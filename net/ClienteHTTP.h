#pragma once
// The HTTP engine: one libcurl handle per request, freed before returning, driven by a multi
// loop that keeps the window painted while it waits.
#include "net/RequisicaoHTTP.h"

class Interacao;

// Never throws: a transport failure, an HTTP error status or a cancel comes back in the result.
RespostaHTTP ExecutaRequisicao(Interacao& ui, const RequisicaoHTTP& req);
