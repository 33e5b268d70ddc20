#pragma once
// The read time-outs and the pauses between attempts, scaled by one setting:
// ZUNA_ESCALA_TEMPOS_REDE, a percentage (100 by default). A slow link raises it; tests lower it
// so that retries and time-outs run their full course in a fraction of the time.
class Interacao;

// `ms` scaled by the setting, at least 1.
int TempoRede(int ms);
// Waits TempoRede(ms) keeping the window painted (no user input reaches it meanwhile).
void PausaRede(Interacao& ui, int ms);
