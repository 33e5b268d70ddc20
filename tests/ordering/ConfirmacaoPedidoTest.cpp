// "Confirmar Ped." through the scripted port: every refusal and question, answered both ways, the
// stock cut and the price change in the final question, the complement day, the minimum values,
// the check of what would be recorded, and a confirmed order recorded, uploaded and off the grid.
#include "AmbientePedido.h"
#include "db/StatusPedido.h"
#include "ordering/ModosListagem.h"
#include "tests/common/ImprimeQt.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// These prices give the totals below. Two ANADOR cost 20 in products plus 2 of ST, 22 in all.
// BUSCOPAN has only 4 in stock, CATAFLAM allows at most 5, DORFLEX has no stock and ENO no price.
const std::vector<ProdutoTeste> Catalogo = {
    {1, "ANADOR", 10, "10.00", "1.00"},
    {2, "BUSCOPAN", 4, "5.00"},
    {3, "CATAFLAM", 10, "8.00", "0", "N", 0, "", 5}, // at most 5
    {4, "DORFLEX", 0, "3.00"},                       // out of stock ("Falta")
    {5, "ENO", 10, "0"},                             // no price
};

using Preparo = std::function<void(AmbientePedido&)>;

// One click of the confirm button: the quantities set beforehand, an optional preparation, the
// scripted yes/no answers in the order the questions come, and what is expected to be said and
// recorded.
struct Caso {
    const char* nome;
    std::vector<std::pair<int, int>> quantidades;
    Preparo prepara;
    std::deque<bool> respostas;
    bool dialogoOk;                            // the answer to the order dialog, when it is shown
    QStringList mensagens;                     // warnings, errors, questions and the dialog, in order
    QStringList gravados;                      // COD|QNT_PI of the recorded order; empty = nothing recorded
    std::optional<QStringList> restantes = {}; // COD|QNT left when nothing was recorded; none = as typed
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

// Keeps only warnings, errors, questions and the payment dialog, each as "TYPE: text", so hints
// and other history entries take no part in the comparison.
QStringList Conversa(const InteracaoRoteirizada& ui) {
    QStringList r;
    for (const auto& m : ui.mensagens)
        if (m.tipo == "AVISO" || m.tipo == "ERRO" || m.tipo == "CONFIRMA" || m.tipo == "CONDICAO")
            r << m.tipo + ": " + m.texto;
    return r;
}

// Used when a case has no preparation; the parameters stay as the environment left them.
void ParametrosSemMinimo(AmbientePedido&) {}

// Sets the order minimum, the minimum for a complement and the client's own minimum. In
// minimo_do_cliente the warning names the client's 30, although the parameter is 10.
Preparo Minimo(const char* valMinPed, const char* valMinCompl = "0", const char* vlrMinCli = "0") {
    return [=](AmbientePedido& a) {
        a.ctx.DadosParametros.ValMinPed = Currency::FromText(valMinPed);
        a.ctx.DadosParametros.ValMinCompl = Currency::FromText(valMinCompl);
        a.ctx.DadosCli.VlrMinPed = Currency::FromText(vlrMinCli);
    };
}

Preparo PodeSemEstoque() {
    return [](AmbientePedido& a) { a.ctx.DadosParametros.Pode_Sem_Estoque = true; };
}

// An earlier order of today with this status.
Preparo PedidoDeHoje(int status, Preparo depois) {
    // The order is numbered 900 so the checks can tell it from the one being recorded. The given
    // preparation runs after the insert.
    return [=](AmbientePedido& a) {
        Executa(a.dm, QString("INSERT INTO PEDIDOS (COD_PED, DTHR_PED, STATUS_PED, TOTAL_PED) "
                              "VALUES (900, CURRENT_TIMESTAMP, %1, 10)")
                          .arg(status));
        depois(a);
    };
}

// What the server changes during the update cycle of the confirmation.
Preparo NoCiclo(const QString& sql) {
    // The statement runs inside the simulated update cycle, before the list is fetched again, so
    // the confirmation works on the changed catalogue.
    return [=](AmbientePedido& a) { a.noCiclo = [&a, sql] { Executa(a.dm, sql); }; };
}

const QString Final20 = "CONFIRMA: Deseja Confirmar Esse Pedido no Valor Total de R$ 22,00 ?";
const QString Normal = "CONDICAO: Normal";
// Shared opening of the out-of-stock texts, used both for the refusal (AVISO) and for the question
// asked when ordering without stock is allowed.
const QString EmFalta = "Atenção:\rAlguns Itens Adicionados no Pedido, Estão Em Falta.\r";
const QString AcimaDoEstoque =
    "CONFIRMA: Atenção:\rAlguns Itens Adicionados, Possuem uma Quantidade Pedida\rMaior "
    "Do que o Estoque Disponível.\rO Pedido Será Atendido Parcialmente.\rDeseja "
    "Confirmar o Pedido Mesmo Assim?";
// Previous and updated product totals. preco_mudou raises ANADOR from 10 to 12, so 2 units go from
// 20,00 to 24,00. fora_da_lista_sai drops one CATAFLAM at 8, so 28,00 becomes 20,00.
QString Alterado(const char* antes, const char* depois) {
    return QString("CONFIRMA: Atenção.\rHouve uma Alteração no Preço de Um ou Mais Itens do Seu Pedido.\r\r"
                   "Total de Prod. Anterior....: R$ %1\r\rTotal de Prod. Atualizados: R$ %2\r\r"
                   "Deseja Confirmar Esse Pedido?")
        .arg(antes, depois);
}
QString AvisoMinimo(const char* valor) {
    return QString("AVISO: Atenção:\rÉ Necessário Um Pedido Mínimo (Valor Dos Produtos) de R$") + valor;
}
// Each line gives code, name and the reason the item can't be recorded, as "\r5 - ENO (Sem
// Preço)".
QString Retirar(const QString& linhas) {
    return "CONFIRMA: Atenção:\rEstes Itens Não Podem Ser Gravados no Pedido:\r" + linhas +
           "\r\rDeseja Retirá-los do Pedido e Continuar?\r(Os Demais Itens e Quantidades São Mantidos.)";
}

class Confirmacao : public ::testing::TestWithParam<Caso> {};

TEST_P(Confirmacao, ConferePerguntaGravaEEnvia) {
    const Caso& c = GetParam();
    AmbientePedido a;
    GravaProdutos(a.dm, Catalogo);
    // The stock status comes from the stock: 'Falta' when it is zero, else 'Normal'. The em_falta
    // cases depend on it.
    Executa(a.dm, "UPDATE PRODUTOS SET ESTOQUE2 = IIF(ESTOQUE = 0, 'Falta', 'Normal')");
    GravaCondicoes(a.dm, {{1, "A VISTA", 1, 0}});
    a.Quantidades(c.quantidades);
    // Taken before the preparation and the click; this is what restantes defaults to when nothing
    // is recorded.
    const QStringList antes = a.QuantidadesGravadas();
    (c.prepara ? c.prepara : ParametrosSemMinimo)(a);
    a.ui.respostasConfirma = c.respostas;
    // The dialog answer is queued only when the case expects the dialog. It picks condition 1 and
    // an observation that the recorded header shows with spacing and case normalised to "João da
    // Silva".
    if (c.mensagens.join('\n').contains("CONDICAO"))
        a.ui.respostasCondicao = {[ok = c.dialogoOk](PedidoCondicaoPagamento& p) {
            p.Condicao = 1;
            p.TextoCondicao = "A VISTA";
            p.Observacao = "joão  da  silva";
            return ok;
        }};

    a.confirmacao.BtnConfirmaPedClick();

    EXPECT_EQ(Conversa(a.ui), c.mensagens) << qPrintable(a.ui.Historico());
    // Every scripted answer must be used, so a case can't pass while a question it expects goes
    // unasked.
    EXPECT_TRUE(a.ui.respostasConfirma.empty());
    // The update cycle runs once whenever the client check passes, even in sem_quantidade and
    // ciclo_falhou.
    EXPECT_EQ(a.ciclos, a.clienteOk ? 1 : 0);
    const QStringList itens = Linhas(a.dm, "SELECT CODPROD_PI, QNT_PI FROM PEDITENS ORDER BY CODPROD_PI");
    EXPECT_EQ(itens, c.gravados);
    if (c.gravados.isEmpty()) {
        // Nothing recorded, nothing sent, and the quantities as typed (the order may be corrected).
        EXPECT_EQ(Linhas(a.dm, "SELECT COUNT(*) FROM PEDIDOS WHERE COD_PED <> 900"), QStringList{"0"});
        EXPECT_EQ(a.envios, 0);
        EXPECT_EQ(a.QuantidadesGravadas(), c.restantes.value_or(antes));
    } else {
        EXPECT_EQ(Linhas(a.dm, "SELECT STATUS_PED, CODPGTO_PED, CONDPGTO_PED, OBS_PED FROM PEDIDOS "
                               "WHERE COD_PED <> 900"),
                  QStringList{"0|1|A VISTA|João da Silva"});
        EXPECT_EQ(a.envios, 1);
        EXPECT_EQ(a.QuantidadesGravadas(), QStringList{});
        EXPECT_EQ(a.painel.Modo, ModoTodos);
        EXPECT_EQ(a.ctx.TotalProdutos, Currency());
    }
}

// Ten BUSCOPAN at 5 make 50; cut to the 4 in stock they make 20, so the price question shows 50,00
// then 20,00 and 2|4 is recorded. In estoque_cortado_nao the cut is kept even though the 25
// minimum then refuses. In sem_preco_sai_e_nada_sobra the removal is kept and nothing is left. An
// awaiting-return order of today lets 20 in products pass a 100 minimum with complement minimum 5.
// An awaiting-send order with complement minimum 0, or a cancelled one, leaves the 100 minimum in
// force. no_limite is 5 × 8 = 40, and em_falta_sim is 22 + 3 = 25.
INSTANTIATE_TEST_SUITE_P(
    Casos, Confirmacao,
    ::testing::Values(
        Caso{"sem_quantidade", {}, {}, {}, true, {"AVISO: Não Foi Adicionado Nenhum Produto No Pedido."}, {}},
        Caso{"cliente_recusado", {{1, 2}}, [](AmbientePedido& a) { a.clienteOk = false; }, {}, true, {}, {}},
        Caso{"ciclo_falhou", {{1, 2}}, [](AmbientePedido& a) { a.cicloOk = false; }, {}, true, {}, {}},
        Caso{"acima_do_limite",
             {{3, 6}},
             {},
             {},
             true,
             {"AVISO: Atenção:\rAlguns Itens Adicionados no Pedido Ultrapassam o Limite de Quantidade. "
              "Verifique."},
             {}},
        Caso{"no_limite",
             {{3, 5}},
             {},
             {true},
             true,
             {"CONFIRMA: Deseja Confirmar Esse Pedido no Valor Total de R$ 40,00 ?", Normal},
             {"3|5"}},
        Caso{"em_falta_recusado",
             {{1, 2}, {4, 1}},
             {},
             {},
             true,
             {"AVISO: " + EmFalta + "É Necessário Retirá-los do Pedido!"},
             {}},
        Caso{"em_falta_nao",
             {{1, 2}, {4, 1}},
             PodeSemEstoque(),
             {false},
             true,
             {"CONFIRMA: " + EmFalta + "Deseja Enviar o Pedido Mesmo Assim?"},
             {}},
        // Without stock the quantity also exceeds it; allowed, it stays.
        Caso{"em_falta_sim",
             {{1, 2}, {4, 1}},
             PodeSemEstoque(),
             {true, true, true},
             true,
             {"CONFIRMA: " + EmFalta + "Deseja Enviar o Pedido Mesmo Assim?", AcimaDoEstoque,
              "CONFIRMA: Deseja Confirmar Esse Pedido no Valor Total de R$ 25,00 ?", Normal},
             {"1|2", "4|1"}},
        Caso{"estoque_cortado",
             {{2, 10}},
             {},
             {true, true},
             true,
             {AcimaDoEstoque, Alterado("50,00", "20,00"), Normal},
             {"2|4"}},
        Caso{"estoque_mantido",
             {{2, 10}},
             PodeSemEstoque(),
             {true, true},
             true,
             {AcimaDoEstoque, "CONFIRMA: Deseja Confirmar Esse Pedido no Valor Total de R$ 50,00 ?", Normal},
             {"2|10"}},
        Caso{"estoque_nao", {{2, 10}}, {}, {false}, true, {AcimaDoEstoque}, {}},
        // The cut is made before the minimum check, which then refuses the smaller order.
        Caso{"estoque_cortado_nao",
             {{2, 10}},
             Minimo("25"),
             {true},
             true,
             {AcimaDoEstoque, AvisoMinimo("25,00")},
             {},
             QStringList{"2|4"}},
        Caso{"minimo_um_centavo_abaixo", {{1, 2}}, Minimo("20.01"), {}, true, {AvisoMinimo("20,01")}, {}},
        Caso{"minimo_igual", {{1, 2}}, Minimo("20"), {true}, true, {Final20, Normal}, {"1|2"}},
        Caso{"minimo_do_cliente", {{1, 2}}, Minimo("10", "0", "30"), {}, true, {AvisoMinimo("30,00")}, {}},
        Caso{"complemento",
             {{1, 2}},
             PedidoDeHoje(StatusAguardandoRetorno, Minimo("100", "5")),
             {true},
             true,
             {Final20, "CONDICAO: Complemento"},
             {"1|2"}},
        Caso{"complemento_sem_minimo_proprio",
             {{1, 2}},
             PedidoDeHoje(StatusAguardandoEnvio, Minimo("100", "0")),
             {},
             true,
             {AvisoMinimo("100,00")},
             {}},
        Caso{"cancelado_nao_conta",
             {{1, 2}},
             PedidoDeHoje(StatusCancelado, Minimo("100", "5")),
             {},
             true,
             {AvisoMinimo("100,00")},
             {}},
        Caso{"preco_mudou",
             {{1, 2}},
             NoCiclo("UPDATE PRODUTOS SET PRECOFINAL = 12 WHERE COD = 1"),
             {true},
             true,
             {Alterado("20,00", "24,00"), Normal},
             {"1|2"}},
        Caso{"resposta_final_nao", {{1, 2}}, {}, {false}, true, {Final20}, {}},
        Caso{"dialogo_cancelado", {{1, 2}}, {}, {true}, false, {Final20, Normal}, {}},
        // Items the recording would leave out are named; the user takes just those out or stops.
        Caso{"fora_da_lista_fica",
             {{1, 2}, {3, 1}},
             NoCiclo("UPDATE PRODUTOS SET STATUS = 0 WHERE COD = 3"),
             {false},
             true,
             {Retirar("\r3 - CATAFLAM (Fora da Lista de Produtos)")},
             {}},
        Caso{"fora_da_lista_sai",
             {{1, 2}, {3, 1}},
             NoCiclo("UPDATE PRODUTOS SET STATUS = 0 WHERE COD = 3"),
             {true, true},
             true,
             {Retirar("\r3 - CATAFLAM (Fora da Lista de Produtos)"), Alterado("28,00", "20,00"), Normal},
             {"1|2"}},
        Caso{"sem_preco_fica", {{1, 2}, {5, 1}}, {}, {false}, true, {Retirar("\r5 - ENO (Sem Preço)")}, {}},
        Caso{"sem_preco_sai_e_nada_sobra",
             {{5, 1}},
             {},
             {true},
             true,
             {Retirar("\r5 - ENO (Sem Preço)"), "AVISO: Não Foi Adicionado Nenhum Produto No Pedido."},
             {},
             QStringList{}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A quantity set in the edit buffer and never posted still makes the order. The dialog receives 20
// in products and 22 in all, not as a complement, and the product page is shown once.
TEST(Confirmacao, QuantidadeNaoPostadaEntraNoPedido) {
    AmbientePedido a;
    GravaProdutos(a.dm, Catalogo);
    GravaCondicoes(a.dm, {{1, "A VISTA", 1, 0}});
    a.lista.BuscarProdutos();
    ASSERT_TRUE(a.dm.TBProd.Locate("COD", 1));
    a.dm.TBProd.Edit();
    a.dm.TBProd.SetField("QNT", 2);
    a.ui.respostasConfirma = {true};
    a.ui.respostasCondicao = {[](PedidoCondicaoPagamento& p) {
        EXPECT_EQ(p.TotalProdutos, Currency::FromInt(20));
        EXPECT_EQ(p.TotalPedido, Currency::FromInt(22));
        EXPECT_FALSE(p.Complemento);
        p.Condicao = 1;
        p.TextoCondicao = "A VISTA";
        return true;
    }};
    a.confirmacao.BtnConfirmaPedClick();
    EXPECT_EQ(Linhas(a.dm, "SELECT CODPROD_PI, QNT_PI FROM PEDITENS"), QStringList{"1|2"})
        << qPrintable(a.ui.Historico());
    EXPECT_EQ(a.paginasProdutos, 1);
}

} // namespace
