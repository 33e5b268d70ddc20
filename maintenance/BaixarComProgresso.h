#pragma once
// The download with its own window: a percentage, a bar and a Cancel button.
#include "common/Contexto.h"

// true when `destino` was stored with at least one byte and the user did not cancel. A cancelled
// download leaves no file; a failed one shows its error and leaves what was written.
bool BaixarComProgresso(Contexto& ctx, const QString& endereco, const QString& destino);
