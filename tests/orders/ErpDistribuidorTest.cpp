// The road of an order through the stand-in's ERP: uploaded, invoiced as far as the stock goes,
// its return stored, its NF-e XML downloaded; the ERP's switches and its delay.
#include "tools/distribuidor/ErpDistribuidor.h"
#include "net/GetDadosMySQL.h"
#include "orders/BaixarXmlPedido.h"
#include "orders/EnviarPedidos.h"
#include "orders/RetornoPedidos.h"
#include "sync/ConfiguracoesServidor.h"
#include "tests/orders/AmbientePedidos.h"
#include "tools/distribuidor/NotaFiscalErp.h"

#include <QFile>

namespace {

class ErpPedidos : public AmbientePedidos {
  protected:
    void SetUp() override {
        AmbientePedidos::SetUp();
        distribuidor->Estado().DefineTabela(
            "ZUNA_PRODUTOS", R"([{"COD":101,"ESTOQUE":1,"NOME":"A"},{"COD":"102","ESTOQUE":"50"}])");
        erp = std::make_unique<ErpDistribuidor>(*distribuidor);
    }
    // The company settings as the update cycle reads them, from the stand-in.
    bool LeConfigEmpresa() {
        return AtualizarConfigEmpresa(ctx, [this](const PedidoTabela& p, QByteArray& documento,
                                                  QString& erro) {
            QString retorno;
            const bool ok = GetDadosMySQL(ctx, p.Tag, p.Tabela, retorno, erro, p.ExpParcial, 1, p.SqlWhere);
            documento = retorno.toUtf8();
            return ok;
        });
    }
    QString Status() {
        return Coluna("LIST(COD_PED || '=' || STATUS_PED, ' ')", "(SELECT * FROM PEDIDOS ORDER BY COD_PED)");
    }
    std::unique_ptr<ErpDistribuidor> erp;
};

} // namespace

TEST_F(ErpPedidos, FaturaAteOEstoqueEOXmlChega) {
    InserePedido(1, {{"OBS_PED", "'Portão | fundos'"}});
    InsereItem(1, 101, "2", "10.13", "1.50");
    InsereItem(1, 102, "1", "5.00", "NULL");
    InserePedido(2);
    InsereItem(2, 101, "1", "10.13", "NULL");
    ASSERT_TRUE(EnviarPedidos(ctx, dm));
    EXPECT_EQ(S(Status()), "1=1 2=1");
    EXPECT_TRUE(erp->Rejeitados().isEmpty()) << S(erp->Rejeitados().join('\n'));

    ui.mensagens.clear();
    EXPECT_TRUE(ProcessarRetornoPedidos(ctx, dm)) << S(ui.Historico());
    // The only unit of 101 went to the first order; the second gets nothing.
    EXPECT_EQ(S(Status()), "1=2 2=3");
    const auto retorno = erp->Retorno("E000000001000001");
    ASSERT_TRUE(retorno);
    const QString chave = retorno->chave;
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(DigitoChaveNFe(chave.left(43)), chave.right(1).toInt());
    QStringList pedido;
    for (const char* c : {"TOTALAT_PED", "ST_PED", "TOTALNT_PED", "CODNF_PED", "CHAVENFE_PED"})
        pedido << Coluna(c, "PEDIDOS WHERE COD_PED = 1");
    // 1 x 10.13 + 1 x 5.00; half the ordered ST of 101 for half its quantity.
    EXPECT_EQ(S(pedido.join('|')), S("15.13|0.75|15.88|1001|" + chave));
    EXPECT_EQ(S(Coluna("LIST(CODPROD_PI || ':' || QNTAT_PI || 'x' || PRECOAT_PI || '=' || SUBTOTAL_PI, ' ')",
                       "(SELECT * FROM PEDITENS WHERE CODPED_PI = 1 ORDER BY CODPROD_PI)")),
              "101:1.00x10.13=10.13 102:1.00x5.00=5.00");
    EXPECT_EQ(S(Coluna("TOTALAT_PED || '|' || TOTALNT_PED || '|' || CODNF_PED || '|' || CHAVENFE_PED",
                       "PEDIDOS WHERE COD_PED = 2")),
              "0.00|0.00|0|");

    // The ERP announces where its XML lies; the download lands in the chosen folder.
    ASSERT_TRUE(LeConfigEmpresa()) << S(ui.Historico());
    EXPECT_EQ(S(ctx.DadosParametros.UrlDownloadXml), S(erp->EnderecoXml()));
    QTemporaryDir destino;
    ui.mensagens.clear();
    ui.respostasDiretorio = {destino.path() + "/"};
    ui.respostasConfirma = {false};
    EXPECT_TRUE(BaixarXmlPedido(ctx, chave));
    QFile xml(destino.filePath(chave + "-NFe.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray conteudo = xml.readAll();
    EXPECT_TRUE(conteudo.contains("<chNFe>" + chave.toLatin1() + "</chNFe>")) << conteudo.data();
    EXPECT_TRUE(conteudo.contains("<nNF>1001</nNF>")) << conteudo.data();
    EXPECT_TRUE(conteudo.contains("<vNF>15.88</vNF>")) << conteudo.data();
    EXPECT_EQ(S(ui.Historico()), "DIRETORIO: ZUNA - Escolha o Diretório\nDOWNLOAD: \n"
                                 "CONFIRMA: Deseja Abrir o Diretório Escolhido?");
}

// Each order answered its own way: nothing attended, no return yet, header without items, a
// header cut short.
TEST_F(ErpPedidos, ModosDeRetorno) {
    const ModoRetornoErp modos[] = {ModoRetornoErp::NaoAtendido, ModoRetornoErp::SemRetorno,
                                    ModoRetornoErp::ItensSemRetorno, ModoRetornoErp::Quebrado};
    for (int cod = 1; cod <= 4; ++cod) {
        InserePedido(cod);
        InsereItem(cod, 102, "1", "5.00", "NULL");
        erp->DefineModo(IdPedidoWeb(QString::number(cod).rightJustified(9, '0'), cod), modos[cod - 1]);
    }
    ASSERT_TRUE(EnviarPedidos(ctx, dm));
    ui.mensagens.clear();
    EXPECT_FALSE(ProcessarRetornoPedidos(ctx, dm));
    EXPECT_EQ(S(Status()), "1=3 2=1 3=1 4=1");
    const QStringList erros = ui.Textos("ERRO");
    ASSERT_EQ(erros.size(), 2) << S(ui.Historico());
    EXPECT_TRUE(erros[0].startsWith("Erro ao Processar Retorno dos Itens do Pedido!\r") &&
                erros[0].endsWith("\rPED.: 3\rPROD.: "))
        << S(erros[0]);
    EXPECT_TRUE(erros[1].startsWith("Erro ao Processar Retorno de Pedidos!\r") &&
                erros[1].endsWith("\rPED.: 4"))
        << S(erros[1]);
    EXPECT_EQ(S(ui.Textos("AVISO").join('#')),
              "Atenção:\rOcorreu Algum Erro ao Tentar Buscar o Retorno de 2 PEDIDO(S).\rErro: ");
}

// Before the delay has passed the return is "-9": the order waits at 1 without a word.
TEST_F(ErpPedidos, RetornoSoDepoisDoAtraso) {
    erp->DefineAtraso(3600 * 1000);
    InserePedido(1);
    InsereItem(1, 102, "3", "5.00", "NULL");
    ASSERT_TRUE(EnviarPedidos(ctx, dm));
    ui.mensagens.clear();
    EXPECT_TRUE(ProcessarRetornoPedidos(ctx, dm));
    EXPECT_EQ(S(Status()), "1=1");
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty() && ui.Textos("AVISO").isEmpty()) << S(ui.Historico());
    erp->DefineAtraso(0);
    EXPECT_TRUE(ProcessarRetornoPedidos(ctx, dm));
    EXPECT_EQ(S(Status()), "1=2");
    EXPECT_EQ(S(Coluna("QNTAT_PI", "PEDITENS WHERE CODPED_PI = 1")), "3.00");
}

// The check digit of the key, worked by hand: weights 2 to 9 from the right, 11 minus the rest,
// 0 for a rest of 0 or 1.
TEST(ChaveNFe, DigitoVerificador) {
    const struct {
        QString semDigito;
        int digito;
    } casos[] = {
        {QString(42, '0') + "1", 9},  // 1 x 2 = 2, rest 2
        {QString(43, '1'), 2},        // 5 x 44 + 2 + 3 + 4 = 229, rest 9
        {QString(42, '0') + "6", 0},  // 12, rest 1
        {QString(43, '0'), 0},        // rest 0
        {QString(41, '0') + "10", 8}, // 1 x 3, rest 3
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitoChaveNFe(c.semDigito), c.digito) << S(c.semDigito);
    const QString chave = ChaveNFe(35, QDate(2024, 1, 15), "99888777000166", 1, 1001, 12);
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(S(chave), "35240199888777000166550010000010011000000124");
}
