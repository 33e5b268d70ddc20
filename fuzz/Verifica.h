#pragma once
// A broken promise of the code under test: the message, then an abort that libFuzzer records
// as a crash with the input that caused it.
#include <QString>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FalhaFuzz(const QString& mensagem) {
    std::fprintf(stderr, "FALHA: %s\n", qUtf8Printable(mensagem));
    std::abort();
}

inline void Verifica(bool condicao, const QString& mensagem) {
    if (!condicao) FalhaFuzz(mensagem);
}
