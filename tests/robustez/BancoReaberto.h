#pragma once
// The database a killed victim left, opened again by the program's own data module, and the
// new database every crash test starts from.
#include "db/TDM.h"
#include "tests/support/InteracaoRoteirizada.h"
#include <QStringList>

// Copies into `pasta` a DADOS.DAT made by the set-up tool with forced writes on, as installed.
bool CopiaBancoInstalado(const QString& pasta);

struct BancoReaberto {
    explicit BancoReaberto(const QString& pasta);
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    TDM dm{ctx};
    bool conectado = false;

    // Every row of a select, each as its values' texts joined by "|" (NULL as "-").
    QStringList Linhas(const QString& sql);
    // The first value of the first row as an integer.
    int Inteiro(const QString& sql);
    // Runs a statement in a transaction of its own; fails the test on an error.
    void Executa(const QString& sql);
};
