#include "tests/robustez/vitima/LacoRodadas.h"
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr qint64 VidaMaximaMs = 120000;

void Linha(const char* texto, long long n) {
    std::printf("%s %lld\n", texto, n);
    std::fflush(stdout);
}

} // namespace

int LacoRodadas(const std::function<bool(int rodada)>& rodada) {
    QElapsedTimer relogio;
    relogio.start();
    if (!rodada(0)) {
        Linha("FALHOU", 0);
        return 1;
    }
    Linha("PRONTO", relogio.elapsed());
    for (int n = 1; relogio.elapsed() < VidaMaximaMs; ++n) {
        if (!rodada(n)) {
            Linha("FALHOU", n);
            return 1;
        }
        Linha("FEITA", n);
    }
    return 2;
}
