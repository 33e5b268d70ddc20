// The four labels under the product grid, in the Brazilian number format.
#include "ordering/TotaisPedido.h"
#include "tests/common/ImprimeQt.h"
#include <gtest/gtest.h>

namespace {

// Checks TextosTotais and TotalDoPedido. TextosTotais writes products total, item count, ST and
// order total with dot thousands and comma decimals. TotalDoPedido adds ST only when it applies.
// The item count is padded to two digits but not cut at three.
struct Caso {
    const char* nome;
    // Products total, item count and ST, in that order.
    TotaisPedido totais;
    bool aplicarST;
    RotulosTotais rotulos;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class Rotulos : public ::testing::TestWithParam<Caso> {};

TEST_P(Rotulos, Textos) {
    // The four labels are compared separately, so a failure names the label.
    const RotulosTotais r = TextosTotais(GetParam().totais, GetParam().aplicarST);
    EXPECT_EQ(r.LbTotProd, GetParam().rotulos.LbTotProd);
    EXPECT_EQ(r.LbQntItens, GetParam().rotulos.LbQntItens);
    EXPECT_EQ(r.LbTotST, GetParam().rotulos.LbTotST);
    EXPECT_EQ(r.LbTotal, GetParam().rotulos.LbTotal);
}

Currency C(const char* t) {
    return Currency::FromText(QString::fromLatin1(t));
}

// Amounts round to cents: 1234567.891 shows as 1.234.567,89, ST 0.006 as 0,01, and their sum
// 1234567.897 as 1.234.567,90. Without ST, the ST label shows 0,00 and NF equals the products
// total.
INSTANTIATE_TEST_SUITE_P(
    Casos, Rotulos,
    ::testing::Values(
        Caso{"vazio", {}, true, {"Total Produtos: 0,00", "Qnt Itens:00", "Total ST:0,00", "Total NF:0,00"}},
        Caso{"tres_itens_com_st",
             {C("1234.5"), 3, C("10.25")},
             true,
             {"Total Produtos: 1.234,50", "Qnt Itens:03", "Total ST:10,25", "Total NF:1.244,75"}},
        Caso{"st_nao_aplicado",
             {C("1234.5"), 12, C("10.25")},
             false,
             {"Total Produtos: 1.234,50", "Qnt Itens:12", "Total ST:0,00", "Total NF:1.234,50"}},
        Caso{"milhoes_e_centenas_de_itens",
             {C("1234567.891"), 123, C("0.006")},
             true,
             {"Total Produtos: 1.234.567,89", "Qnt Itens:123", "Total ST:0,01", "Total NF:1.234.567,90"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TotalDoPedido, SomaSTSoQuandoAplicado) {
    const TotaisPedido t{C("100"), 2, C("7.5")};
    EXPECT_EQ(TotalDoPedido(t, true), C("107.5"));
    EXPECT_EQ(TotalDoPedido(t, false), C("100"));
}

} // namespace
