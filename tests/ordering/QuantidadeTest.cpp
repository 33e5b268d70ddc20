// Typing quantities into the product list: the limit, the commit at once, the refreshed row,
// the running totals, and the order surviving a restart.
#include "AmbienteListagem.h"
#include "db/RotinasBanco.h"
#include "ordering/ModosListagem.h"
#include "tests/common/ImprimeQt.h"
#include <gtest/gtest.h>

namespace {

// Checks typing quantities into the product list through the AmbienteListagem fixture. Each test
// writes this catalogue, turns the stock condition off so every product is listed, and runs
// BuscarProdutos before typing or editing anything. The parameterised test checks the warning, the
// value a separate statement reads and the refreshed row. The totals tests follow the labels and
// context totals as quantities change. The restart test opens the same folder twice. The totals
// show the fourth field acting as unit price and the fifth as per-unit ST: 4 × 2.50 = 10.00 and 4
// × 0.10 = 0.40.
const std::vector<ProdutoTeste> Catalogo = {
    {1, "DIPIRONA SODICA 500MG", 10, "2.50", "0.10"},
    {2, "AMOXICILINA 500MG", 0, "1234.00", "0.35"},
    {3, "MELOXICAM 15MG", 3, "8.00"},
};

// One typed value: `digitada` goes into product 3, `gravada` is what the column must hold
// afterwards (null for an erased cell), and `aviso` says whether "Quant Inválida!" must appear.
struct Caso {
    const char* nome;
    Valor digitada;
    Valor gravada;
    bool aviso;
};

// Prints only the case name, so a failure names the case instead of dumping its fields.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class Quantidade : public ::testing::TestWithParam<Caso> {};

TEST_P(Quantidade, GravaNaHoraELimita) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    const Caso& c = GetParam();
    // Types into product 3, and nothing posts it afterwards, so the checks below show the typing
    // itself committed it.
    a.DigitaQuantidade(3, c.digitada);

    // Only 100000, one past 99999, warns, and it is stored as 0 rather than as typed; -3 is stored
    // unchanged.
    EXPECT_EQ(a.ui.Textos("AVISO"), c.aviso ? QStringList{"Quant Inválida!"} : QStringList{});
    // Committed: a statement of its own, in another transaction, sees it.
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT QNT FROM PRODUTOS WHERE COD = 3", "nulo"),
              c.gravada.IsNull() ? Valor("nulo") : c.gravada);
    // The refreshed row in TBProd must match the database, including null when the cell was
    // erased.
    EXPECT_EQ(a.dm.TBProd.FieldByName("QNT"), c.gravada);
    // After the commit, no write transaction may be left open.
    EXPECT_FALSE(a.dm.TransWrite.Active());
}

INSTANTIATE_TEST_SUITE_P(Casos, Quantidade,
                         ::testing::Values(Caso{"cinco", 5, 5LL, false},
                                           Caso{"limite", 99999, 99999LL, false},
                                           Caso{"acima_do_limite", 100000, 0LL, true},
                                           Caso{"negativa_como_digitada", -3, -3LL, false},
                                           Caso{"apagada_fica_nula", Valor(), Valor(), false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Totais, SomamOsItensComQuantidadeEOsRotulosSeguem) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.painel.Rotulos.LbQntItens, "Qnt Itens:00");
    EXPECT_EQ(a.painel.Rotulos.LbTotal, "Total NF:0,00");

    a.DigitaQuantidade(1, 4);  // 10,00 + ST 0,40
    a.DigitaQuantidade(2, 1);  // 1.234,00 + ST 0,35
    a.DigitaQuantidade(3, -2); // ignored by every total
    // The refreshed row shows the value the database derives from the quantity.
    EXPECT_EQ(a.dm.TBProd.FieldByName("SUBTOTAL").AsCurrency(), Currency::FromInt(-16));
    ASSERT_TRUE(a.dm.TBProd.Locate("COD", 1));
    EXPECT_EQ(a.dm.TBProd.FieldByName("SUBTOTAL").AsCurrency(), Currency::FromInt(10));
    // Unit price with ST: 2.50 + 0.10 = 2.60.
    EXPECT_EQ(a.dm.TBProd.FieldByName("PRCOMST").AsCurrency(), Currency::FromText("2.60"));

    // 10.00 + 1234.00 = 1244.00 over two items, and ST 0.40 + 0.35 = 0.75, so NF is 1244.75.
    // Product 3's negative quantity counts in none of these.
    EXPECT_EQ(a.painel.Rotulos.LbTotProd, "Total Produtos: 1.244,00");
    EXPECT_EQ(a.painel.Rotulos.LbQntItens, "Qnt Itens:02");
    EXPECT_EQ(a.painel.Rotulos.LbTotST, "Total ST:0,75");
    EXPECT_EQ(a.painel.Rotulos.LbTotal, "Total NF:1.244,75");
    EXPECT_EQ(a.ctx.TotalProdutos, Currency::FromInt(1244));
    EXPECT_EQ(a.ctx.TotalPedido, Currency::FromText("1244.75"));

    // Without ICMS-ST in the client's data the order total is the products total.
    a.ctx.DadosCli.AplicarST = false;
    // Recomputes the labels and context totals so they reflect the flag just cleared.
    a.lista.AtualizaTotaisTela();
    EXPECT_EQ(a.painel.Rotulos.LbTotST, "Total ST:0,00");
    EXPECT_EQ(a.painel.Rotulos.LbTotal, "Total NF:1.244,00");
    EXPECT_EQ(a.ctx.TotalPedido, Currency::FromInt(1244));
}

// The edit is left unposted; changing the search text must post it, so the database holds 7 and
// the item count includes it.
TEST(Totais, ListagemPostaQuantidadePendente) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    ASSERT_TRUE(a.dm.TBProd.Locate("COD", 1));
    a.dm.TBProd.Edit();
    a.dm.TBProd.SetField("QNT", 7);
    a.painel.Texto = "dipi";
    a.lista.EDTNomeChange();
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT QNT FROM PRODUTOS WHERE COD = 1", 0).AsInteger(), 7);
    EXPECT_EQ(a.painel.Rotulos.LbQntItens, "Qnt Itens:01");
}

TEST(Totais, PedidoSobreviveAoReinicio) {
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    BancoTeste banco;
    ctx.PathSistema = banco.Pasta();
    ctx.DadosCli.AplicarST = true;
    // Each call builds a new TDM, panel and list on the same context and database folder, and
    // destroys them on return, acting as one run of the program.
    auto abre = [&](auto&& usa) {
        TDM dm{ctx};
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
        ASSERT_TRUE(dm.ConectaBanco()) << ui.Historico().toStdString();
        PainelProdutosMemoria painel;
        painel.Estoque = false;
        ListagemProdutos lista{ctx, dm, painel};
        usa(dm, painel, lista);
    };
    abre([&](TDM& dm, PainelProdutosMemoria&, ListagemProdutos& lista) {
        GravaProdutos(dm, Catalogo);
        lista.BuscarProdutos();
        ASSERT_TRUE(dm.TBProd.Locate("COD", 2));
        dm.TBProd.Edit();
        dm.TBProd.SetField("QNT", 3);
        dm.TBProd.Post();
    });
    abre([&](TDM& dm, PainelProdutosMemoria& painel, ListagemProdutos& lista) {
        painel.Modo = ModoPedido;
        lista.BuscarProdutos();
        // ModoPedido lists only products with QNT > 0, so product 2 is the single row.
        ASSERT_EQ(dm.TBProd.RecordCount(), 1);
        EXPECT_EQ(dm.TBProd.FieldByName("QNT").AsInteger(), 3);
        // 3 × 1234.00 = 3702.00, and adding ST of 3 × 0.35 = 1.05 gives 3703.05, because AplicarST
        // is set on the shared context.
        EXPECT_EQ(painel.Rotulos.LbTotProd, "Total Produtos: 3.702,00");
        EXPECT_EQ(painel.Rotulos.LbTotal, "Total NF:3.703,05");
    });
}

} // namespace
