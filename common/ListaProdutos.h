#pragma once
// Products named in a message box: one line each, "\r<code> - <name> (<detail>)", at most a
// screenful, the rest counted.
#include <QString>
#include <vector>

struct ProdutoNomeado {
    int Cod = 0;
    QString Nome;
    QString Detalhe;
};

QString ListaProdutosNomeados(const std::vector<ProdutoNomeado>& produtos);
