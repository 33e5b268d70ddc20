#pragma once
// Replies that never end, for the faults of Falha::Inundacao.
#include "tools/distribuidor/Falha.h"

#include <QByteArray>
#include <functional>
#include <httplib.h>

// Sets `res` to send the flood that `tipo` names after `corpo`. `espera(ms)` pauses between drops
// and returns false once the stand-in is stopping, which ends every flood.
void RespondeSemFim(httplib::Response& res, Falha::Inundacao tipo, const QByteArray& corpo,
                    int intervaloGotaMs, std::function<bool(int)> espera);
