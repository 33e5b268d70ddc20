#pragma once
// The select statement of the product list, line by line, from the search and the filters.
#include <QString>
#include <QStringList>

struct PesquisaProdutos {
    QString Texto; // what was typed in the search field; trimmed here
    int Modo = 0;  // ModoListagem
    bool ApenasComEstoque = true;
    QString FiltroProd;      // the server's condition, already accepted; empty = none
    QString IdDistribuidora; // the edition's profile code
};

QStringList MontaSelectProdutos(const PesquisaProdutos& p);
