// The order list without a window: the filter's items, the statement lines for each filter and
// date, and a listing over the database with the newest order current and its items open.
#include "orders/ListagemPedidos.h"
#include "tests/orders/AmbientePedidos.h"

namespace {

class PainelMemoria : public PainelPedidos {
  public:
    // The filter key starts at "1", the same key the filter test expects as ChaveFiltroInicial;
    // the date stays empty until a test sets it.
    QString Chave = "1", Data;
    QString Obs;
    bool Xml = false;
    int Buscas = 0;

    QString ChaveFiltro() const override { return Chave; }
    QString TextoData() const override { return Data; }
    void MostraObservacao(const QString& obs) override { Obs = obs; }
    void HabilitaDownloadXml(bool habilitado) override { Xml = habilitado; }
    void BuscarProdutos() override { ++Buscas; }
};

} // namespace

TEST(FiltroPedidos, SeisItensTodosPorUltimo) {
    QStringList itens;
    for (const ItemFiltroPedidos& i : ItensFiltroPedidos())
        itens << i.Chave + "=" + i.Texto;
    EXPECT_EQ(S(itens.join('|')), "-1=Cancelado|0=Aguardando Envio|1=Aguardando Retorno|2=Pedido Faturado|"
                                  "3=Pedido Não Atendido|TODOS=Todos");
    EXPECT_EQ(S(ChaveFiltroInicial), "1");
}

// Each case gives a filter key, a dd/MM/yyyy date and the exact statement lines expected. A date
// such as 25/12/2023 becomes '25.12.2023'. A blank date, 01/01/1990 and a date thirty years ahead
// all give the 2010 floor.
TEST(FiltroPedidos, LinhasDoSelect) {
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    const QString hojeSql = "'" + QDate::currentDate().toString("dd.MM.yyyy") + "'";
    const QString desde2010 = "where DTHR_PED >= '01.01.2010' ";
    const struct {
        QString chave, data;
        QStringList linhas;
    } casos[] = {
        {"1",
         "25/12/2023",
         {"SELECT * From PEDIDOS", "where DTHR_PED >= '25.12.2023'", "and STATUS_PED = 1",
          "ORDER BY COD_PED"}},
        {"TODOS", hoje, {"SELECT * From PEDIDOS", "where DTHR_PED >= " + hojeSql, "ORDER BY COD_PED"}},
        {"-1", "  /  /    ", {"SELECT * From PEDIDOS", desde2010, "and STATUS_PED = -1", "ORDER BY COD_PED"}},
        {"3", "01/01/1990", {"SELECT * From PEDIDOS", desde2010, "and STATUS_PED = 3", "ORDER BY COD_PED"}},
        {"0",
         QDate::currentDate().addMonths(360).toString("dd/MM/yyyy"),
         {"SELECT * From PEDIDOS", desde2010, "and STATUS_PED = 0", "ORDER BY COD_PED"}},
        // Only the filter's own numeric keys become a condition.
        {"1 OR 1=1",
         "02/01/1990",
         {"SELECT * From PEDIDOS", "where DTHR_PED >= '02.01.1990'", "ORDER BY COD_PED"}},
    };
    // The lines are compared joined by newlines, so their count and their order both matter.
    for (const auto& c : casos)
        EXPECT_EQ(S(SelectPedidos(c.chave, c.data).join('\n')), S(c.linhas.join('\n')))
            << S(c.chave + " " + c.data);
}

using ListagemBanco = AmbientePedidos;

TEST_F(ListagemBanco, UltimoPedidoAtualComSeusItens) {
    InserePedido(1, {{"STATUS_PED", "1"}, {"OBS_PED", "'Primeiro'"}});
    InsereItem(1, 101, "2", "10.13", "1.50");
    InserePedido(2, {{"STATUS_PED", "2"}, {"OBS_PED", "'Faturado'"}, {"CHAVENFE_PED", "' 3524 '"}});
    InsereItem(2, 101, "1", "10.13", "NULL");
    InsereItem(2, 102, "3", "5.00", "NULL");
    InsereItem(2, 999, "1", "1.00", "NULL", false); // no longer in the catalogue: not listed
    // Order 3 is dated thirty days back, before the ten-day filter date set below, so the listing
    // should hold only orders 1 and 2.
    InserePedido(3, {{"STATUS_PED", "1"}, {"DTHR_PED", "CURRENT_DATE - 30"}});

    PainelMemoria painel;
    painel.Data = QDate::currentDate().addDays(-10).toString("dd/MM/yyyy");
    painel.Chave = "TODOS";
    // The listing reads the panel's key and date. One ListarPedidos run should search products
    // once and leave the last order current.
    ListagemPedidos lista(ctx, dm, painel);
    lista.ListarPedidos();
    EXPECT_EQ(painel.Buscas, 1);
    EXPECT_EQ(dm.QryPed.RecordCount(), 2);
    EXPECT_EQ(dm.QryPed.FieldByName("COD_PED").AsInteger(), 2);
    EXPECT_TRUE(painel.Xml);
    EXPECT_EQ(S(painel.Obs), "Faturado");
    // The stored key ' 3524 ' comes back without its spaces.
    EXPECT_EQ(S(lista.ChaveNFeAtual()), "3524");
    ASSERT_TRUE(dm.QryPedItens.Active());
    // Order 2 has three item rows, but product 999 is not in the catalogue, so two are listed.
    EXPECT_EQ(dm.QryPedItens.RecordCount(), 2);
    EXPECT_EQ(S(dm.QryPedItens.FieldByName("NOME").AsString()), "PRODUTO 101");

    // Moving to the first record updates the panel. Order 1 has no NF-e key, so the XML download
    // is off, and its single item is listed.
    dm.QryPed.First();
    EXPECT_FALSE(painel.Xml);
    EXPECT_EQ(S(painel.Obs), "Primeiro");
    EXPECT_EQ(dm.QryPedItens.RecordCount(), 1);

    // Status 1 since 1990 matches orders 1 and 3. The current record is again the last one, order
    // 3.
    painel.Chave = "1";
    painel.Data = "01/01/1990";
    lista.ListarPedidos();
    EXPECT_EQ(dm.QryPed.RecordCount(), 2);
    EXPECT_EQ(dm.QryPed.FieldByName("COD_PED").AsInteger(), 3);
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
}
