#pragma once
// The running totals of the order being typed (the products with QNT > 0) and the texts of
// the four labels under the product grid.
#include "common/Currency.h"
#include <QString>

class TDM;

struct TotaisPedido {
    Currency Produtos; // sum of SUBTOTAL
    int Itens = 0;     // products with a quantity
    Currency ST;       // sum of QNT * VLRST
};

struct RotulosTotais {
    QString LbTotProd, LbQntItens, LbTotST, LbTotal;
};

// Reads the committed quantities through the read transaction (QryAux).
TotaisPedido LeTotaisPedido(TDM& dm);
// The order total: ICMS-ST counts only when the client's data say so.
Currency TotalDoPedido(const TotaisPedido& t, bool aplicarST);
RotulosTotais TextosTotais(const TotaisPedido& t, bool aplicarST);
