// Recording an order: items and header in one transaction with the clearing of the quantities,
// the refusal of an order without priced items, and a failing header taking the items with it.
// Also "Limpar Ped." and its question.
#include "ordering/GravarPedido.h"
#include "AmbientePedido.h"
#include "ordering/ModosListagem.h"
#include "tests/common/ImprimeQt.h"
#include <gtest/gtest.h>

namespace {

const std::vector<ProdutoTeste> Catalogo = {
    {1, "ANADOR", 10, "10.00", "1.00"},
    {2, "BUSCOPAN", 10, "4.50", "0"},
    {3, "CATAFLAM", 10, "0"}, // no price
    {4, "DORFLEX", 10, "7.00"},
};

int ProximoNumero(TDM& dm) {
    return GetCampoSelect(dm, "SELECT GEN_ID(ID_PEDIDO, 0) + 1 FROM RDB$DATABASE", 0).AsInteger();
}

} // namespace

TEST(GravarPedido, ItensCabecalhoEQuantidadesNumaTransacao) {
    AmbientePedido a;
    GravaProdutos(a.dm, Catalogo);
    a.Quantidades({{1, 2}, {2, 3}, {3, 5}});
    const int esperado = ProximoNumero(a.dm);
    const QString condicaoLonga = "30/60/90 DIAS " + QString(60, 'X');

    int numero = 0;
    ASSERT_TRUE(GravarPedido(a.ctx, a.dm, numero, 17, condicaoLonga, "Entregar Cedo"))
        << qPrintable(a.ui.Historico());
    EXPECT_EQ(numero, esperado);
    // The unpriced product is left out; subtotals are QNT x PRECOFINAL, ST QNT x VLRST.
    EXPECT_EQ(
        Linhas(a.dm, QString("SELECT CODPROD_PI, QNT_PI, QNTAT_PI, PRECO_PI, PRECOAT_PI, SUBTOTAL_PI, ST_PI "
                             "FROM PEDITENS WHERE CODPED_PI = %1 ORDER BY CODPROD_PI")
                         .arg(numero)),
        (QStringList{"1|2|-|10|-|20|2", "2|3|-|4,5|-|13,5|0"}));
    EXPECT_EQ(
        Linhas(a.dm, QString("SELECT CODCLI, NTERM_PED, TOTAL_PED, TOTALAT_PED, TOTALNT_PED, STATUS_PED, "
                             "CHAVENFE_PED, CODNF_PED, ST_PED, CODPGTO_PED, OBS_PED, CONDPGTO_PED, "
                             "IDPEDIDOWEB_PED, IIF(DTHR_PED IS NULL, 0, 1) FROM PEDIDOS WHERE COD_PED = %1")
                         .arg(numero)),
        QStringList{"4321|3|33,5|-|-|0|-|-|2|17|Entregar Cedo|" + condicaoLonga.left(60) + "|-|1"});
    // Every quantity cleared, the unrecorded one too, and the grid reopened on the table.
    EXPECT_EQ(a.QuantidadesGravadas(), QStringList{});
    EXPECT_TRUE(a.dm.TBProd.Active());
    EXPECT_EQ(a.dm.TBProd.FieldByName("QNT").AsInteger(), 0);
    EXPECT_EQ(a.ui.Textos("ERRO"), QStringList{});
    EXPECT_TRUE(a.ui.Textos("DICA").contains("Gravando Pedido no Banco de Dados..."));
    EXPECT_FALSE(a.dm.TransWrite.Active());
}

// Nothing of the order remains, the quantities stay, and the number drawn is used up.
struct Falha {
    const char* nome;
    std::vector<std::pair<int, int>> quantidades;
    bool cabecalhoOcupado; // an order already holds the next number
    QString erro;
};

void PrintTo(const Falha& f, std::ostream* os) {
    *os << f.nome;
}

class GravarPedidoFalha : public ::testing::TestWithParam<Falha> {};

TEST_P(GravarPedidoFalha, DesfazTudoEAvisa) {
    const Falha& f = GetParam();
    AmbientePedido a;
    GravaProdutos(a.dm, Catalogo);
    a.Quantidades(f.quantidades);
    const int proximo = ProximoNumero(a.dm);
    if (f.cabecalhoOcupado)
        Executa(a.dm, QString("INSERT INTO PEDIDOS (COD_PED, STATUS_PED) VALUES (%1, 2)").arg(proximo));
    const QStringList antes = a.QuantidadesGravadas();

    int numero = 0;
    EXPECT_FALSE(GravarPedido(a.ctx, a.dm, numero, 1, "A VISTA", ""));
    EXPECT_EQ(numero, proximo);
    ASSERT_EQ(a.ui.Textos("ERRO").size(), 1);
    EXPECT_TRUE(
        a.ui.Textos("ERRO").first().startsWith("Erro Ao Gravar o Pedido No Banco de Dados.\rErro:" + f.erro))
        << qPrintable(a.ui.Textos("ERRO").first());
    EXPECT_EQ(Linhas(a.dm, "SELECT COUNT(*) FROM PEDITENS"), QStringList{"0"});
    EXPECT_EQ(Linhas(a.dm, "SELECT COUNT(*) FROM PEDIDOS"), QStringList{f.cabecalhoOcupado ? "1" : "0"});
    EXPECT_EQ(a.QuantidadesGravadas(), antes);
    EXPECT_FALSE(a.dm.TransWrite.Active());
    EXPECT_TRUE(a.dm.TBProd.Active());
    EXPECT_EQ(ProximoNumero(a.dm), proximo + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GravarPedidoFalha,
    ::testing::Values(Falha{"so_sem_preco", {{3, 5}}, false, "Erro Ao Gravar Produtos. Total = 0"},
                      Falha{"cabecalho_recusado", {{1, 2}, {4, 1}}, true, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// "Limpar Ped.": the current order on screen, the question (No by default), its two outcomes.
TEST(LimparPedido, PerguntaComOPedidoNaTelaELimpaSoNoSim) {
    for (const bool sim : {false, true}) {
        AmbientePedido a;
        GravaProdutos(a.dm, Catalogo);
        a.Quantidades({{1, 2}, {4, 1}});
        // A quantity still in the edit buffer belongs to the order being cleared.
        ASSERT_TRUE(a.dm.TBProd.Locate("COD", 2));
        a.dm.TBProd.Edit();
        a.dm.TBProd.SetField("QNT", 6);
        a.ui.respostasConfirma = {sim};

        a.confirmacao.BtnLimpaPedClick();

        EXPECT_EQ(a.ui.Textos("CONFIRMA"), QStringList{"Deseja Realmente Limpar Esse Pedido?"});
        EXPECT_EQ(a.paginasProdutos, 1);
        if (sim) {
            EXPECT_EQ(a.QuantidadesGravadas(), QStringList{});
            EXPECT_EQ(a.painel.Modo, ModoTodos);
            EXPECT_EQ(a.dm.TBProd.RecordCount(), 4);
        } else {
            EXPECT_EQ(a.QuantidadesGravadas(), (QStringList{"1|2", "2|6", "4|1"}));
            EXPECT_EQ(a.painel.Modo, ModoPedido);
            EXPECT_EQ(a.dm.TBProd.RecordCount(), 3);
        }
    }
}
