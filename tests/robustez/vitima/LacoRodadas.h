#pragma once
// The loop every mode of the victim runs, and its report lines.
#include <functional>

// Runs round 0, reports "PRONTO <ms>", then rounds 1, 2, ... reporting "FEITA <n>". A round that
// fails ends it with 1 ("FALHOU <n>"). A victim nobody kills stops by itself after two minutes,
// so a test that died first leaves no process behind.
int LacoRodadas(const std::function<bool(int rodada)>& rodada);
