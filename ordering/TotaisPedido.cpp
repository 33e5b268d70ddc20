/*
 * Reads the totals of the order with one aggregate query over the products with QNT > 0, and turns
 * them into the four label texts. ST enters the total only when aplicarST is set, and the ST label
 * then shows zero, so the labels agree.
 */
#include "ordering/TotaisPedido.h"
#include "db/FormatoExibicao.h"
#include "db/TDM.h"

namespace {
QString Valor2(Currency v) {
    return FormataNumero(Valor(v), QStringLiteral("#,0.00"));
}
} // namespace

TotaisPedido LeTotaisPedido(TDM& dm) {
    Consulta& q = dm.QryAux;
    // Closing first lets QryAux be reused whatever query it last held. It is closed again once the
    // fields are read.
    q.Close();
    q.SQL = {"SELECT Sum(SUBTOTAL), Count(*), sum(QNT*VLRST) FROM PRODUTOS WHERE QNT>0"};
    q.ExecQuery();
    TotaisPedido t;
    // SUBTOTAL is a double; its sum comes to currency with four decimals, halves to even.
    t.Produtos = q.Fields(0).AsCurrency();
    // Count(*) counts the products that have a quantity, not the units ordered.
    t.Itens = q.Fields(1).AsInteger();
    t.ST = q.Fields(2).AsCurrency();
    q.Close();
    return t;
}

Currency TotalDoPedido(const TotaisPedido& t, bool aplicarST) {
    return aplicarST ? t.Produtos + t.ST : t.Produtos;
}

RotulosTotais TextosTotais(const TotaisPedido& t, bool aplicarST) {
    return {QStringLiteral("Total Produtos: ") + Valor2(t.Produtos),
            QStringLiteral("Qnt Itens:") + FormataNumero(Valor(t.Itens), QStringLiteral("00")),
            QStringLiteral("Total ST:") + Valor2(aplicarST ? t.ST : Currency()),
            QStringLiteral("Total NF:") + Valor2(TotalDoPedido(t, aplicarST))};
}
