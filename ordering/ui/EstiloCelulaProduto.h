#pragma once
// The colours of the product grid's cells: promotions in blue, quantities that stock or the
// maximum cannot serve in red, the stock text of a product without stock, the maximum column.
#include <QColor>
#include <QString>

// The row's values the colours depend on; empty numbers count as 0.
struct LinhaCorProduto {
    bool EmPromocao = false;
    qint64 Qnt = 0, Estoque = 0, QntMax = 0;
};

struct EstiloCelula {
    QColor Fonte, Fundo; // invalid = the grid's own
    bool Negrito = false;
};

// For a cell that is not selected (a selected cell keeps the grid's own drawing).
EstiloCelula EstiloCelulaProduto(const QString& campo, const LinhaCorProduto& linha);
