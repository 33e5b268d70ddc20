// The settings, payment conditions and catalogue of one update cycle fetched from the stand-in
// over loopback and stored by the embedded engine.
#include "common/Win1252.h"
#include "net/DefineServidor.h"
#include "sync/AtualizarProdutos.h"
#include "sync/BuscaDoServidor.h"
#include "sync/ConfiguracoesServidor.h"
#include "tests/common/ImprimeQt.h"
#include "tests/sync/AmbienteSync.h"
#include "tools/catalogo/GeradorCatalogo.h"
#include "tools/distribuidor/Distribuidor.h"

#include <gtest/gtest.h>

namespace {

// The steps run in a fixed order and share state: configuration, parameters and payment conditions
// fill a.ctx and a.dm, then a full catalogue import, an incremental one and an empty incremental
// one each build on what the previous step left behind.
TEST(AtualizacaoPeloServidor, ConfiguracoesCondicoesECatalogo) {
    AmbienteBanco a;
    Distribuidor servidor;
    QString erro;
    ASSERT_TRUE(servidor.Inicia(&erro)) << qPrintable(erro);
    a.ctx.URLServidor1 = a.ctx.URLServidor2 = servidor.UrlBase();
    DefineServidor(a.ctx, 1);
    a.ctx.DadosCli.UF = "SC";

    EstadoDistribuidor& estado = servidor.Estado();
    // Table rows are given as JSON text with every value as a string, so "150.50" must come back
    // through ValMinPed.ToText() exactly as "150.50".
    estado.DefineTabela("MOB_CONFIG", R"([{"CODIGO":"1","UF_EMPRESA":"SC","APLICAR_LEI_REDUCAO_PMC":"S",)"
                                      R"("URL_DOWNLOAD_XML":"http://xml/"}])");
    // CODLISTAPR "4" is checked twice later: as codListaPrecos in the client data and as the
    // codlistapreco field of the products request.
    estado.DefineTabela("ZUNA_CONFIG",
                        R"([{"CODIGO":"1","VAL_MIN_PED":"150.50","VAL_MIN_PCLA":"50",)"
                        R"("VAL_MIN_COMPL":"0","FRASE_ATEND":"Obrigado pela preferência",)"
                        R"("PODE_SEM_ESTOQUE":"0","IGNORAR_LISTAPRCLI":"1","CODLISTAPR":"4"}])");
    estado.DefineTabela("MOB_CONDICOES_PAGAMENTO",
                        R"([{"CODIGO":"1","NOME":"À VISTA","NUMERO_PARCELAS":"1","PRAZO_MEDIO":"0"},)"
                        R"({"CODIGO":"2","NOME":"28/56 DIAS","NUMERO_PARCELAS":"2","PRAZO_MEDIO":"42"}])");
    // The catalogue as the distributor's script makes it: whole, or what changed since dtalteracao.
    OpcoesCatalogo catalogo;
    catalogo.Quantidade = 1500;
    // The products table is produced per request rather than stored, so the answer depends on the
    // dtalteracao the client sends.
    estado.DefineFonteTabela("ZUNA_PRODUTOS",
                             [&catalogo](const RequisicaoRecebida& r) -> std::optional<QString> {
                                 // The lambda captures catalogo by reference, so changes made
                                 // later to Rodada and Hoje reach later requests. It works on a
                                 // copy so that setting AlteradosDesde here never changes the
                                 // shared options.
                                 OpcoesCatalogo o = catalogo;
                                 const QDate desde = QDate::fromString(r.Campo("dtalteracao"), "yyyy-MM-dd");
                                 // Only a date after 2000-01-01 narrows the catalogue. The first
                                 // import sends exactly "2000-01-01", so it gets the whole
                                 // catalogue.
                                 if (desde > QDate(2000, 1, 1)) o.AlteradosDesde = desde;
                                 const QByteArray json = GeraCatalogo(o);
                                 // When no record qualifies, nullopt is returned instead of "[]".
                                 // The last step below relies on this case.
                                 if (json == "[]") return std::nullopt;
                                 return DeWin1252(json);
                             });

    // One fetcher serves every update step below.
    const BuscaTabela busca = BuscaDoServidor(a.ctx);
    ASSERT_TRUE(AtualizarConfigEmpresa(a.ctx, busca)) << qPrintable(a.ui.Historico());
    ASSERT_TRUE(AtualizarParametros(a.ctx, busca));
    ASSERT_TRUE(AtualizarCondicoesPagamento(a.dm, busca));
    EXPECT_EQ(a.ctx.DadosParametros.UFEmpresa, "SC");
    EXPECT_TRUE(a.ctx.DadosParametros.AplicarLeiReducaoPMC);
    EXPECT_EQ(a.ctx.DadosParametros.FraseAtend, "Obrigado pela preferência");
    EXPECT_EQ(a.ctx.DadosParametros.ValMinPed.ToText(), "150.50");
    EXPECT_EQ(a.ctx.DadosCli.codListaPrecos, "4");
    EXPECT_EQ(a.dm.TbCondPgto.RecordCount(), 2);

    // The same options are generated again here only to get the summary. The expected row count is
    // every generated code minus the NaoExportados ones.
    ResumoCatalogo resumo;
    GeraCatalogo(catalogo, &resumo);
    ASSERT_TRUE(AtualizarProdutos(a.dm, busca, false)) << qPrintable(a.ui.Historico());
    EXPECT_EQ(Codigos(a.dm).size(), resumo.Codigos.size() - resumo.NaoExportados);
    const auto pedido = servidor.UltimaRequisicao("GetDadosKVMobile.php");
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->Campo("tabela"), "ZUNA_PRODUTOS");
    EXPECT_EQ(pedido->Campo("dtalteracao"), "2000-01-01");
    EXPECT_EQ(pedido->Campo("codlistapreco"), "4");

    // The next day's changes, asked for since the import just made.
    catalogo.Rodada = 1;
    ResumoCatalogo alterados;
    // AlteradosDesde is set only to list the changed codes in alterados, then cleared. The served
    // source again depends only on the dtalteracao in the request.
    catalogo.AlteradosDesde = QDate::currentDate();
    GeraCatalogo(catalogo, &alterados);
    catalogo.AlteradosDesde = {};
    ASSERT_TRUE(AtualizarProdutos(a.dm, busca, true)) << qPrintable(a.ui.Historico());
    // The incremental request asks from today, the day of the import just made.
    EXPECT_EQ(servidor.UltimaRequisicao("GetDadosKVMobile.php")->Campo("dtalteracao"),
              QDate::currentDate().toString("yyyy-MM-dd"));
    // Colunas giving {"sem linha"} means the code has no row, so each changed code must now be
    // present.
    for (int cod : alterados.Codigos)
        EXPECT_NE(Colunas(a.dm, cod, {"COD"}), QStringList{"sem linha"}) << cod;

    // Nothing changed since: the script answers "-9" and the import date stays.
    const QDateTime importacao = a.ctx.DadosCli.DtLastImport;
    // With Hoje ten days back, nothing counts as changed since today's dtalteracao, and the source
    // returns nullopt.
    catalogo.Hoje = QDate::currentDate().addDays(-10);
    ASSERT_TRUE(AtualizarProdutos(a.dm, busca, true));
    EXPECT_EQ(a.ctx.DadosCli.DtLastImport, importacao);
    EXPECT_TRUE(a.ui.Textos("ERRO").isEmpty()) << qPrintable(a.ui.Historico());
}

} // namespace
