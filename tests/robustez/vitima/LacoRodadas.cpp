#include "tests/robustez/vitima/LacoRodadas.h"
#include <QElapsedTimer>
#include <cstdio>
#include <dlfcn.h>

namespace {

constexpr qint64 VidaMaximaMs = 120000;

// The crash tests' preloaded library, when present, counts the first round after ready: the
// positions at which a kill can land.
void ChamaPontos(const char* funcao) {
    if (auto* f = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, funcao))) f();
}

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
    ChamaPontos("zuna_pontos_arma");
    for (int n = 1; relogio.elapsed() < VidaMaximaMs; ++n) {
        if (!rodada(n)) {
            Linha("FALHOU", n);
            return 1;
        }
        if (n == 1) ChamaPontos("zuna_pontos_desarma");
        Linha("FEITA", n);
    }
    return 2;
}
