#pragma once
// What the listing benchmarks share: a database of generated products (through the catalogue
// update, as the program fills it), a few quantities typed, and the BENCH line.
#include "db/TDM.h"
#include <QTemporaryDir>

// Creates <pasta>/DADOS.DAT with `quantidade` generated products, 40 of them with a quantity.
void CriaCatalogoListagem(const QTemporaryDir& pasta, int quantidade);
// Connects a data module to <pasta>/DADOS.DAT; exits on failure.
void ConectaListagem(TDM& dm, const QTemporaryDir& pasta);

void RelataListagem(const QByteArray& nome, double valor, const char* unidade, double metaMaxima);
