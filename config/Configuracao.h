#pragma once
// The client's identity, the last full import and the proxy settings kept between runs in the
// configuration archives (ArqConfig with SenhaZip, ArqConfigBCK without).
#include "common/Contexto.h"

// Reads the archives into DadosCli and DadosProxy, falling back to the backup; always true.
bool CarregaConfiguracao(Contexto& ctx);
// Writes both archives; nothing while no client code is known (DadosCli.Cod <= 0).
void GravaConfiguracao(Contexto& ctx);
