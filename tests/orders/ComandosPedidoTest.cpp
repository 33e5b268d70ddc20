// The commands on recorded orders and the two maintenance commands, against a fresh database:
// which popup items each status allows, re-send and cancel with their status moves and uploads,
// the import of an order's items into the product list, the clean-up of finished and old orders
// with their items, and "Excluir Produtos" followed by the update cycle.
#include "orders/ComandosPedido.h"
#include "ordering/ModosListagem.h"
#include "tests/common/ImprimeQt.h"
#include "tests/ordering/AmbientePedido.h"
#include <gtest/gtest.h>

namespace {

// Runs ComandosPedido on a fixture built on AmbientePedido with this four-product catalogue.
// Orders and items go in as plain SQL and are selected the way the order page does. Each command
// is then clicked and checked through the stored rows, the scripted messages and the fixture's
// counters. Statuses run from -1 to 3, and the cases below show what each status enables and what
// re-send, cancel and clean-up do to it.
const std::vector<ProdutoTeste> Catalogo = {
    {1, "ANADOR", 10, "10.00"},
    {2, "BUSCOPAN", 10, "5.00"},
    {3, "CATAFLAM", 10, "8.00"},
    {4, "DORFLEX", 10, "3.00"},
};

// Writes the catalogue and replaces the order-listing step with one that counts its calls before
// re-listing products, so tests can tell how often a command asked for a new listing.
struct AmbienteComandos : AmbientePedido {
    AmbienteComandos() {
        GravaProdutos(dm, Catalogo);
        passos.ListarPedidos = [this] {
            ++listagens;
            lista.BuscarProdutos(-1, true);
        };
    }
    // An order `dias` days old (at noon) with its items, as COD_PROD and QNT.
    void Pedido(int cod, int status, int dias = 0, const std::vector<std::pair<int, int>>& itens = {}) {
        // DATEADD moves today's midnight back `dias` days and + 0.5 adds half a day, giving noon,
        // so each order is a whole number of days old.
        Executa(dm, QString("INSERT INTO PEDIDOS (COD_PED, STATUS_PED, DTHR_PED, TOTAL_PED) "
                            "VALUES (%1, %2, DATEADD(-%3 DAY TO CAST(CURRENT_DATE AS TIMESTAMP)) + 0.5, 1)")
                        .arg(cod)
                        .arg(status)
                        .arg(dias));
        // Each item gets price 1, so its subtotal equals its quantity.
        for (const auto& [prod, qnt] : itens)
            Executa(dm, QString("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI) "
                                "VALUES (%1, %2, %3, 1, %3)")
                            .arg(cod)
                            .arg(prod)
                            .arg(qnt));
    }
    // The order list on this order, its items open, as the order page leaves them.
    void Seleciona(int cod) {
        // Reopening lets the query see rows inserted after it was first opened.
        dm.QryPed.Close();
        dm.QryPed.Open();
        ASSERT_TRUE(dm.QryPed.Locate("COD_PED", cod));
        dm.QryPedItens.Close();
        // Opens the items of the selected order, which the import command reads.
        dm.QryPedItens.ParamByName("COD") = cod;
        dm.QryPedItens.Open();
    }
    // Rows come back as "COD|STATUS", such as "10|0".
    QStringList Pedidos() { return Linhas(dm, "SELECT COD_PED, STATUS_PED FROM PEDIDOS ORDER BY COD_PED"); }

    ComandosPedido comandos{ctx, dm, painel, passos};
    // Raised by the replaced listing step.
    int listagens = 0;
};

// Expected popup state for one order status.
struct Menu {
    int status;
    bool reEnviar, cancelar;
};

class MenuDoPedido : public ::testing::TestWithParam<Menu> {};

TEST_P(MenuDoPedido, HabilitaPeloStatus) {
    const Menu& m = GetParam();
    AmbienteComandos a;
    a.Pedido(10, m.status);
    a.Seleciona(10);
    const ItensMenuPedido itens = a.comandos.PopupMenu3Popup();
    EXPECT_EQ(itens.ReEnviar, m.reEnviar);
    EXPECT_EQ(itens.Cancelar, m.cancelar);
    EXPECT_TRUE(itens.Importar);
}

// Names use status + 1 because a gtest name can't contain '-', so -1 becomes "0". Only status 0
// enables both commands, status 1 enables only re-send, and import stays enabled for every status.
INSTANTIATE_TEST_SUITE_P(Status, MenuDoPedido,
                         ::testing::Values(Menu{-1, false, false}, Menu{0, true, true}, Menu{1, true, false},
                                           Menu{2, false, false}, Menu{3, false, false}),
                         [](const auto& info) { return std::to_string(info.param.status + 1); });

// An empty order list disables all three items, and the handlers do nothing even when called
// directly.
TEST(MenuDoPedido, SemPedidoNadaHabilitado) {
    AmbienteComandos a;
    a.dm.QryPed.Open();
    const ItensMenuPedido itens = a.comandos.PopupMenu3Popup();
    EXPECT_FALSE(itens.ReEnviar || itens.Cancelar || itens.Importar);
    // Nothing to act on: no question, no statement, no upload.
    a.comandos.ReEnviaressePedido1Click();
    a.comandos.CancelarPedidoNo1Click();
    EXPECT_TRUE(a.ui.mensagens.empty());
    EXPECT_EQ(a.envios, 0);
}

// A fresh fixture per answer: only "yes" moves order 10 from 1 to 0 and uploads once, and order 11
// is untouched either way.
TEST(ReEnviarPedido, SoNoSimVoltaAZeroEEnvia) {
    for (const bool sim : {false, true}) {
        AmbienteComandos a;
        a.Pedido(10, 1);
        a.Pedido(11, 1);
        a.Seleciona(10);
        a.ui.respostasConfirma = {sim};
        a.comandos.ReEnviaressePedido1Click();
        EXPECT_EQ(a.ui.Textos("CONFIRMA"), QStringList{"Tem Certeza?"});
        EXPECT_EQ(a.Pedidos(), (QStringList{sim ? "10|0" : "10|1", "11|1"}));
        EXPECT_EQ(a.envios, sim ? 1 : 0);
    }
}

// Cancel asks nothing, and only status 0 moves to -1; yet both statuses lead to one upload and one
// new listing.
TEST(CancelarPedido, SoOAindaNaoEnviadoEListaDeNovo) {
    for (const int status : {0, 1}) {
        AmbienteComandos a;
        a.Pedido(10, status);
        a.Pedido(11, 0);
        a.Seleciona(10);
        a.comandos.CancelarPedidoNo1Click();
        EXPECT_EQ(a.Pedidos(), (QStringList{status == 0 ? "10|-1" : "10|1", "11|0"}));
        EXPECT_EQ(a.envios, 1);
        EXPECT_EQ(a.listagens, 1);
        EXPECT_EQ(a.ui.Textos("CONFIRMA"), QStringList{});
    }
}

// One import run: typed quantities before, the answer to the open-order question, the expected
// AVISO/CONFIRMA exchange, the stored COD|QNT pairs and the list mode afterwards.
struct Importacao {
    const char* nome;
    bool pedidoAberto; // a quantity typed before
    bool resposta;     // to the open-order question
    QStringList mensagens;
    QStringList quantidades; // COD|QNT after
    int modo;
};

void PrintTo(const Importacao& i, std::ostream* os) {
    *os << i.nome;
}

class ImportarItens : public ::testing::TestWithParam<Importacao> {};

// Asked only when quantities were already typed.
const QString EmAberto =
    "CONFIRMA: Já Existe Um Pedido Em Aberto. Neste Caso as Quantidades Serão Substituídas "
    "Pelas Quantidades Informadas no Pedido que Está Sendo Importado.\r\rDeseja Continuar?";
// Names product 3, the inactive product the order still holds.
const QString NaoImportados = "AVISO: Os Produtos 3 Não Foram Importados.";

TEST_P(ImportarItens, CopiaQuantidadesEAvisaOsQueFaltam) {
    const Importacao& c = GetParam();
    AmbienteComandos a;
    // Product 3 is no longer listed; the order asks for it too.
    Executa(a.dm, "UPDATE PRODUTOS SET STATUS = 0 WHERE COD = 3");
    // A 40-day-old order with status 2 that asks for 2 of product 1, 5 of product 3 and 1 of
    // product 4.
    a.Pedido(10, 2, 40, {{1, 2}, {3, 5}, {4, 1}});
    if (c.pedidoAberto) a.Quantidades({{2, 7}, {4, 9}});
    // Text and mode are set beforehand so that their change after the import shows.
    a.painel.Texto = "DOR";
    a.painel.Modo = ModoPromocao;
    a.Seleciona(10);
    if (c.pedidoAberto) a.ui.respostasConfirma = {c.resposta};

    a.comandos.ImportarItensdoPedido1Click();

    // Other message kinds are dropped, so only questions and warnings are compared.
    QStringList conversa;
    for (const auto& m : a.ui.mensagens)
        if (m.tipo == "AVISO" || m.tipo == "CONFIRMA") conversa << m.tipo + ": " + m.texto;
    EXPECT_EQ(conversa, c.mensagens);
    EXPECT_EQ(a.QuantidadesGravadas(), c.quantidades);
    EXPECT_EQ(a.painel.Texto, "");
    EXPECT_EQ(a.painel.Modo, c.modo);
    // A product page opens only when the list ends in order mode.
    EXPECT_EQ(a.paginasProdutos, c.modo == ModoPedido ? 1 : 0);
}

// Replacing sets product 4 from 9 to 1, adds product 1 and keeps product 2. Declining leaves the
// typed quantities, gives no warning about product 3 and ends in ModoTodos.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImportarItens,
    ::testing::Values(
        Importacao{"sem_pedido_aberto", false, false, {NaoImportados}, {"1|2", "4|1"}, ModoPedido},
        // Quantities of the imported order replace those typed; the others stay.
        Importacao{"substitui", true, true, {EmAberto, NaoImportados}, {"1|2", "2|7", "4|1"}, ModoPedido},
        Importacao{"desiste", true, false, {EmAberto}, {"2|7", "4|9"}, ModoTodos}),
    [](const auto& info) { return std::string(info.param.nome); });

// Status 3 with no items warns and writes no quantities.
TEST(ImportarItens, PedidoSemItens) {
    AmbienteComandos a;
    a.Pedido(10, 3);
    a.Seleciona(10);
    a.comandos.ImportarItensdoPedido1Click();
    EXPECT_EQ(a.ui.Textos("AVISO"), QStringList{"Nenhum Produto para Importar."});
    EXPECT_EQ(a.QuantidadesGravadas(), QStringList{});
}

// Orders 1 to 5 cover each status today, 6 is status 0 at 31 days old and 7 is status 1 at 29
// days. Statuses 2 and 3 go, and 6 goes for its age while 7 stays. Their items go with them, and
// the list is refreshed once.
TEST(LimparPedidos, ConcluidosEAntigosComSeusItens) {
    AmbienteComandos a;
    a.Pedido(1, -1, 0, {{1, 1}});
    a.Pedido(2, 0, 0, {{1, 1}});
    a.Pedido(3, 1, 0, {{1, 1}});
    a.Pedido(4, 2, 0, {{1, 1}});
    a.Pedido(5, 3, 0, {{1, 1}});
    a.Pedido(6, 0, 31, {{1, 1}, {2, 1}});
    a.Pedido(7, 1, 29, {{1, 1}});
    a.comandos.LimparTodosPedidosConcludos1Click();
    EXPECT_EQ(a.Pedidos(), (QStringList{"1|-1", "2|0", "3|1", "7|1"}));
    EXPECT_EQ(Linhas(a.dm, "SELECT DISTINCT CODPED_PI FROM PEDITENS ORDER BY 1"),
              (QStringList{"1", "2", "3", "7"}));
    EXPECT_EQ(a.listagens, 1);
    EXPECT_EQ(a.ui.Textos("ERRO"), QStringList{});
}

// The typed quantity doesn't stop the delete: afterwards the table and the open TBProd are empty,
// and one update cycle ran.
TEST(ExcluirProdutos, ApagaTudoERodaOCiclo) {
    AmbienteComandos a;
    a.Quantidades({{1, 3}});
    a.comandos.ExcluirProdutos1Click();
    EXPECT_EQ(Linhas(a.dm, "SELECT COUNT(*) FROM PRODUTOS"), QStringList{"0"});
    EXPECT_EQ(a.ciclos, 1);
    EXPECT_EQ(a.dm.TBProd.RecordCount(), 0);
}

} // namespace
