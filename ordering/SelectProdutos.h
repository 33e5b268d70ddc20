#pragma once
// The select statement of the product list, line by line, from the search and the filters.
#include <QString>
#include <QStringList>
#include <vector>

struct PesquisaProdutos {
    QString Texto; // what was typed in the search field; trimmed here
    int Modo = 0;  // ModoListagem
    bool ApenasComEstoque = true;
    QString FiltroProd;      // the server's condition, already accepted; empty = none
    QString IdDistribuidora; // the edition's profile code
};

// `codigos`, when given, are the only products the search can list (IndicePesquisa): the
// engine then reads just those rows instead of walking the catalogue for them.
QStringList MontaSelectProdutos(const PesquisaProdutos& p, const std::vector<int>* codigos = nullptr);
