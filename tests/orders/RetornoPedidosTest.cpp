// Order returns against the stand-in and a fresh database: what each return leaves in PEDIDOS and
// PEDITENS, the statuses, the error boxes, the fifteen-day window and the "-9" of no return yet.
#include "orders/RetornoPedidos.h"
#include "tests/orders/AmbientePedidos.h"

#include <optional>

namespace {

const QString Chave = QStringLiteral("35240199888777000166550010000010011000000012");

struct CasoRetorno {
    const char* nome;
    std::optional<QString> cabecalho; // the RET_PEDIDOS array; none = "-9"
    std::optional<QString> itens;     // the RET_ITENS_PEDIDO array; none = "-9"
    // STATUS_PED|TOTALAT_PED|ST_PED|TOTALNT_PED|CODNF_PED|CHAVENFE_PED after the run
    const char* pedido;
    // QNTAT_PI|PRECOAT_PI|SUBTOTAL_PI of product 101, then of product 102
    const char* itensGravados;
    const char* erro; // the error box, empty = none
    bool resultado;
};

void PrintTo(const CasoRetorno& c, std::ostream* os) {
    *os << c.nome;
}

QString Cab(const char* total, const char* st, const char* nfe, const QString& chave = Chave) {
    return QString(R"([{"IDPEDIDOWEB":"E000000001000001","TOTAL_ATENDIDO":%1,"TOTAL_ST":%2,"NUM_NFE":%3,)"
                   R"("CHAVE_NFE":"%4"}])")
        .arg(total, st, nfe, chave);
}

const QString Itens101 = R"([{"PRODUTO":101,"QUANT_ATENDIDA":"2","PRECO_ATENDIDO":"10.125"}])";
const char* const SemMudanca = "1|NULL|1.50|NULL|NULL|NULL";
const char* const ItensIntactos = "NULL|NULL|20.26 NULL|NULL|5.00";

const CasoRetorno CasosRetorno[] = {
    // Attended: status 2; the invoice total is attended + ST; 2 x 10.125 is 20.25 exactly.
    {"faturado", Cab(R"("150.00")", R"("12.34")", R"("4711")"), Itens101,
     "2|150.00|12.34|162.34|4711|35240199888777000166550010000010011000000012",
     "2.00|10.13|20.25 NULL|NULL|5.00", "", true},
    // Nothing attended: status 3, no invoice total.
    {"nao_atendido", Cab(R"("0")", R"("0")", R"("0")", ""),
     R"([{"PRODUTO":101,"QUANT_ATENDIDA":"0","PRECO_ATENDIDO":"10.13"},)"
     R"({"PRODUTO":102,"QUANT_ATENDIDA":"0.00","PRECO_ATENDIDO":"5"}])",
     "3|0.00|0.00|0.00|0|", "0.00|10.13|0.00 0.00|5.00|0.00", "", true},
    // Numbers as JSON numbers or nulls; an invoice number that is no number gives no invoice total.
    {"nota_sem_numero", Cab("150.00", "null", R"("abc")"), Itens101,
     "2|150.00|0.00|0.00|0|35240199888777000166550010000010011000000012", "2.00|10.13|20.25 NULL|NULL|5.00",
     "", true},
    // A comma is a decimal mark; thousands separators make no number (0).
    {"virgulas", Cab(R"("150,5")", R"("1.234,56")", "10"),
     R"([{"PRODUTO":102,"QUANT_ATENDIDA":"1,5","PRECO_ATENDIDO":"3,333"}])",
     "2|150.50|0.00|150.50|10|35240199888777000166550010000010011000000012", "NULL|NULL|20.26 1.50|3.33|5.00",
     "", true},
    // Header present, items "-9": the item step fails with no product, the header goes back.
    {"itens_sem_retorno", Cab(R"("150.00")", R"("12.34")", R"("4711")"), std::nullopt, SemMudanca,
     ItensIntactos, "Erro ao Processar Retorno dos Itens do Pedido!\r*\rPED.: 1\rPROD.: ", false},
    // A member missing from an item names the product being read.
    {"item_sem_preco", Cab(R"("150.00")", R"("12.34")", R"("4711")"),
     R"([{"PRODUTO":102,"QUANT_ATENDIDA":"1","PRECO_ATENDIDO":"5"},{"PRODUTO":101,"QUANT_ATENDIDA":"2"}])",
     SemMudanca, ItensIntactos, "Erro ao Processar Retorno dos Itens do Pedido!\r*\rPED.: 1\rPROD.: 101",
     false},
    // A header cut in the middle of a record.
    {"cabecalho_quebrado", QString(R"([{"TOTAL_ATENDIDO":"15)"), Itens101, SemMudanca, ItensIntactos,
     "Erro ao Processar Retorno de Pedidos!\r*\rPED.: 1", false},
    // No return yet: nothing happens, nothing is said.
    {"sem_retorno", std::nullopt, Itens101, SemMudanca, ItensIntactos, "", true},
};

class RetornoPedidos : public AmbientePedidos, public ::testing::WithParamInterface<CasoRetorno> {
  protected:
    // Each table answers its array for the one web order id it knows, "-9" otherwise.
    void Publica(const QString& tabela, const std::optional<QString>& json, const QString& id) {
        distribuidor->Estado().DefineFonteTabela(
            tabela, [json, id](const RequisicaoRecebida& r) -> std::optional<QString> {
                if (r.Campo("sqlwhere") != id) return std::nullopt;
                return json;
            });
    }
    QString Pedido(int cod) {
        QStringList r;
        for (const char* c :
             {"STATUS_PED", "TOTALAT_PED", "ST_PED", "TOTALNT_PED", "CODNF_PED", "CHAVENFE_PED"})
            r << Coluna(c, "PEDIDOS WHERE COD_PED = " + QString::number(cod));
        return r.join('|');
    }
    QString ItensGravados(int cod) {
        QStringList r;
        for (int prod : {101, 102}) {
            QStringList item;
            for (const char* c : {"QNTAT_PI", "PRECOAT_PI", "SUBTOTAL_PI"})
                item << Coluna(
                    c, QString("PEDITENS WHERE CODPED_PI = %1 AND CODPROD_PI = %2").arg(cod).arg(prod));
            r << item.join('|');
        }
        return r.join(' ');
    }
};

// "*" in an expected text stands for the reader's own message.
void ConfereTexto(const QString& obtido, const QString& esperado) {
    const QStringList partes = esperado.split('*');
    if (partes.size() == 1) {
        EXPECT_EQ(S(obtido), S(esperado));
        return;
    }
    EXPECT_TRUE(obtido.startsWith(partes[0]) && obtido.endsWith(partes[1]) &&
                obtido.size() > esperado.size() - 1)
        << S(obtido);
}

} // namespace

TEST_P(RetornoPedidos, GravaOQueODistribuidorPublicou) {
    const CasoRetorno& caso = GetParam();
    const QString id = "E000000001000001";
    InserePedido(1, {{"STATUS_PED", "1"}, {"IDPEDIDOWEB_PED", "'" + id + "'"}});
    InsereItem(1, 101, "2", "10.13", "1.50");
    InsereItem(1, 102, "1", "5.00", "NULL");
    Publica("ZUNA_RET_PEDIDOS_ERP", caso.cabecalho, id);
    Publica("ZUNA_RET_PEDIDO_ITENS_ERP", caso.itens, id);

    EXPECT_EQ(ProcessarRetornoPedidos(ctx, dm), caso.resultado);

    EXPECT_EQ(S(Pedido(1)), caso.pedido);
    EXPECT_EQ(S(ItensGravados(1)), caso.itensGravados);
    EXPECT_FALSE(dm.TransWrite.Active());
    const QStringList erros = ui.Textos("ERRO");
    if (QString(caso.erro).isEmpty()) {
        EXPECT_TRUE(erros.isEmpty() && ui.Textos("AVISO").isEmpty()) << S(ui.Historico());
        return;
    }
    ASSERT_EQ(erros.size(), 1) << S(ui.Historico());
    ConfereTexto(erros.front(), caso.erro);
    // The summary carries the text of the last fetch, empty when it succeeded.
    const QString aviso = "Atenção:\rOcorreu Algum Erro ao Tentar Buscar o Retorno de 1 PEDIDO(S).\rErro: ";
    EXPECT_EQ(S(ui.Textos("AVISO").join('#')), S(aviso)) << S(ui.Historico());
    // Requests for both tables carry the web order id as their condition.
    for (const auto& r : Recebidas("GetDadosKVMobile.php"))
        EXPECT_EQ(S(r.Campo("sqlwhere")), S(id));
}

INSTANTIATE_TEST_SUITE_P(Casos, RetornoPedidos, ::testing::ValuesIn(CasosRetorno),
                         [](const auto& info) { return std::string(info.param.nome); });

using JanelaRetorno = AmbientePedidos;

// Only orders at 1 dated after midnight fifteen days ago are fetched; one that failed earlier is
// fetched again by the next run.
TEST_F(JanelaRetorno, QuinzeDias) {
    InserePedido(
        1,
        {{"STATUS_PED", "1"}, {"IDPEDIDOWEB_PED", "'E000000001000001'"}, {"DTHR_PED", "CURRENT_DATE - 16"}});
    InserePedido(
        2,
        {{"STATUS_PED", "1"}, {"IDPEDIDOWEB_PED", "'E000000002000002'"}, {"DTHR_PED", "CURRENT_DATE - 14"}});
    InserePedido(3, {{"STATUS_PED", "2"}, {"IDPEDIDOWEB_PED", "'E000000003000003'"}});
    InserePedido(4, {{"STATUS_PED", "1"}, {"IDPEDIDOWEB_PED", "'E4'"}});
    EXPECT_TRUE(ProcessarRetornoPedidos(ctx, dm));
    QStringList pedidos;
    for (const auto& r : Recebidas("GetDadosKVMobile.php"))
        pedidos << r.Campo("tabela") + ":" + r.Campo("sqlwhere");
    EXPECT_EQ(S(pedidos.join(' ')), "ZUNA_RET_PEDIDOS_ERP:E000000002000002");
    EXPECT_TRUE(ui.Textos("AVISO").isEmpty() && ui.Textos("ERRO").isEmpty()) << S(ui.Historico());

    Executa("DELETE FROM PEDIDOS WHERE COD_PED = 2");
    distribuidor->LimpaRequisicoes();
    EXPECT_TRUE(ProcessarRetornoPedidos(ctx, dm));
    EXPECT_TRUE(distribuidor->Requisicoes().empty());
}
