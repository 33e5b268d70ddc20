#pragma once
// The select statement of the product list, line by line, from the search and the filters.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct PesquisaProdutos {
    QString Texto; // what was typed in the search field; trimmed here
    int Modo = 0;  // ModoListagem
    bool ApenasComEstoque = true;
    QString FiltroProd;      // the server's condition, already accepted; empty = none
    QString IdDistribuidora; // the edition's profile code
};

// What the in-memory index (IndicePesquisa) knows of a search: the only products it can list
// when they are few, and the stretches of names (first and last of each, in the list's order)
// that hold them, with whether products without a name are among them.
struct RestricaoIndice {
    std::optional<std::vector<int>> Codigos;
    std::vector<std::pair<QString, QString>> Nomes;
    bool SemNome = false;
};

// With a restriction, the engine reads just those rows, or the rows of those stretches of names,
// instead of walking the catalogue for them.
QStringList MontaSelectProdutos(const PesquisaProdutos& p, const RestricaoIndice* restricao = nullptr);
