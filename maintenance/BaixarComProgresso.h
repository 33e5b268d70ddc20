#pragma once
// The download with its own window: a percentage, a bar and a Cancel button.
#include "common/Contexto.h"
#include "maintenance/RequisicaoDownload.h"

// true when `destino` was stored whole, with at least one byte, and the user did not cancel. The
// file is written beside and put in place when complete: a cancelled or failed download (a failed
// one shows its error) leaves an earlier file of that name as it was. Never writes more than `limite`.
bool BaixarComProgresso(Contexto& ctx, const QString& endereco, const QString& destino,
                        const LimiteDownload& limite);
