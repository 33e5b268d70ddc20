// Company settings and ordering parameters into DadosParametros, payment conditions into CONDPGTO.
#include "sync/ConfiguracoesServidor.h"
#include "common/Win1252.h"
#include "tests/common/ImprimeQt.h"
#include "tests/sync/AmbienteSync.h"

#include <gtest/gtest.h>

namespace {

// MOB_CONFIG is requested as a full export. Records whose CODIGO is not 1, whether given as a
// number or as text, are skipped, and the last code-1 record wins. Only an upper-case S turns the
// reduction on, and a null URL reads as empty. When URL_DOWNLOAD_XML is missing the call fails,
// but the UF and the flag already read stay set.
TEST(AtualizarConfigEmpresa, LeOsRegistrosDeCodigo1) {
    const struct {
        const char* o_que;
        const char* resposta;
        bool resultado;
        QString uf;
        bool reducao;
        QString url;
    } casos[] = {
        {"one record",
         R"([{"CODIGO":"1","UF_EMPRESA":"SC","APLICAR_LEI_REDUCAO_PMC":"S","URL_DOWNLOAD_XML":"http://d/xml/"}])",
         true, "SC", true, "http://d/xml/"},
        {"lower-case s",
         R"([{"CODIGO":1,"UF_EMPRESA":"PR","APLICAR_LEI_REDUCAO_PMC":"s","URL_DOWNLOAD_XML":""}])", true,
         "PR", false, ""},
        {"other codes skipped, the last 1 wins",
         R"([{"CODIGO":2},{"CODIGO":"1","UF_EMPRESA":"RS","APLICAR_LEI_REDUCAO_PMC":"S","URL_DOWNLOAD_XML":"a"},)"
         R"({"CODIGO":1,"UF_EMPRESA":"SC","APLICAR_LEI_REDUCAO_PMC":"N","URL_DOWNLOAD_XML":null}])",
         true, "SC", false, ""},
        {"a member missing keeps what was read before it",
         R"([{"CODIGO":1,"UF_EMPRESA":"SP","APLICAR_LEI_REDUCAO_PMC":"S"}])", false, "SP", true, "antiga"},
    };
    for (const auto& c : casos) {
        InteracaoRoteirizada ui;
        Contexto ctx(ui);
        // Seeded so that the failing row can show the earlier URL is left untouched.
        ctx.DadosParametros.UrlDownloadXml = "antiga";
        ServidorFixo servidor{ParaWin1252(c.resposta)};
        EXPECT_EQ(AtualizarConfigEmpresa(ctx, servidor.Busca()), c.resultado) << c.o_que;
        EXPECT_EQ(ctx.DadosParametros.UFEmpresa, c.uf) << c.o_que;
        EXPECT_EQ(ctx.DadosParametros.AplicarLeiReducaoPMC, c.reducao) << c.o_que;
        EXPECT_EQ(ctx.DadosParametros.UrlDownloadXml, c.url) << c.o_que;
        EXPECT_EQ(servidor.pedidos.at(0).Tabela, "MOB_CONFIG");
        EXPECT_FALSE(servidor.pedidos.at(0).ExpParcial);
        const QString falha = "Campo \"URL_DOWNLOAD_XML\" não encontrado";
        // A failure shows exactly one error box and puts the same text after a prefix into the
        // status hint; a success leaves the hint on the progress message.
        EXPECT_EQ(ui.Textos("ERRO"), c.resultado ? QStringList() : QStringList{falha}) << c.o_que;
        EXPECT_EQ(ui.dicaAtual, c.resultado ? "Atualizando Config. Empresa..."
                                            : "Erro Ao Carregar Arquivo de Config. Empresa. Erro:" + falha)
            << c.o_que;
    }
}

// VAL_MIN_PED accepts a decimal comma or point, and PODE_SEM_ESTOQUE must be an integer: text "1"
// works, "S" fails, leaving the seeded true. With IGNORAR_LISTAPRCLI set, the client's list
// becomes the default list. That also holds when no code-1 record arrives, where the seeded true
// flag copies "1" over the client's 7. On the failing row VAL_MIN_PED, read earlier, is already
// 10.
TEST(AtualizarParametros, ValoresListaPadraoEListaDoCliente) {
    const struct {
        const char* o_que;
        const char* resposta;
        bool resultado;
        const char* valMinPed;
        bool podeSemEstoque;
        QString listaPadrao;
        QString listaCliente;
    } casos[] = {
        {"decimal comma, integer as text, empty list",
         R"([{"CODIGO":1,"VAL_MIN_PED":"150,5","VAL_MIN_PCLA":150.5,"VAL_MIN_COMPL":"abc","FRASE_ATEND":"Até já",)"
         R"("PODE_SEM_ESTOQUE":"1","IGNORAR_LISTAPRCLI":0,"CODLISTAPR":""}])",
         true, "150.50", true, "1", "7"},
        {"client list replaced by the default",
         R"([{"CODIGO":1,"VAL_MIN_PED":"150.5","VAL_MIN_PCLA":0,"VAL_MIN_COMPL":0,"FRASE_ATEND":"Até já",)"
         R"("PODE_SEM_ESTOQUE":0,"IGNORAR_LISTAPRCLI":"1","CODLISTAPR":"3"}])",
         true, "150.50", false, "3", "3"},
        {"no record of code 1: earlier values, default list applied", R"([{"CODIGO":"2","VAL_MIN_PED":"9"}])",
         true, "99.00", true, "1", "1"},
        {"S is no integer",
         R"([{"CODIGO":1,"VAL_MIN_PED":"10","VAL_MIN_PCLA":"0","VAL_MIN_COMPL":"0",)"
         R"("FRASE_ATEND":"","PODE_SEM_ESTOQUE":"S","IGNORAR_LISTAPRCLI":0,"CODLISTAPR":"5"}])",
         false, "10.00", true, "", "7"},
    };
    for (const auto& c : casos) {
        InteracaoRoteirizada ui;
        Contexto ctx(ui);
        // Seeds that show what each row overwrites: client list 7, minimum order 99, and both
        // flags true.
        ctx.DadosCli.codListaPrecos = "7";
        ctx.DadosParametros.ValMinPed = Currency::FromInt(99);
        ctx.DadosParametros.Pode_Sem_Estoque = true;
        ctx.DadosParametros.Ignorar_ListaPrCli = true;
        ServidorFixo servidor{ParaWin1252(c.resposta)};
        EXPECT_EQ(AtualizarParametros(ctx, servidor.Busca()), c.resultado) << c.o_que;
        EXPECT_EQ(ctx.DadosParametros.ValMinPed.ToText(), c.valMinPed) << c.o_que;
        EXPECT_EQ(ctx.DadosParametros.Pode_Sem_Estoque, c.podeSemEstoque) << c.o_que;
        EXPECT_EQ(ctx.DadosParametros.CodListaPrecoPadrao, c.listaPadrao) << c.o_que;
        EXPECT_EQ(ctx.DadosCli.codListaPrecos, c.listaCliente) << c.o_que;
        EXPECT_EQ(servidor.pedidos.at(0).Tabela, "ZUNA_CONFIG");
        EXPECT_EQ(ui.Textos("ERRO").size(), c.resultado ? 0 : 1) << c.o_que;
        if (!c.resultado) {
            EXPECT_TRUE(
                ui.dicaAtual.startsWith("Erro Ao Carregar Arquivo de Parametros. Erro:Campo \"PODE_SEM"))
                << qPrintable(ui.dicaAtual);
        }
    }
    // A separate run checks that an accented FRASE_ATEND survives the Windows-1252 reply intact.
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    ServidorFixo servidor{ParaWin1252(
        R"([{"CODIGO":1,"VAL_MIN_PED":"1","VAL_MIN_PCLA":"1","VAL_MIN_COMPL":"1","FRASE_ATEND":"Até já",)"
        R"("PODE_SEM_ESTOQUE":1,"IGNORAR_LISTAPRCLI":0,"CODLISTAPR":"1"}])")};
    ASSERT_TRUE(AtualizarParametros(ctx, servidor.Busca()));
    EXPECT_EQ(ctx.DadosParametros.FraseAtend, "Até já");
}

// Lists CONDPGTO as COD|DESCRICAO|NPCLAS|PM strings ordered by COD, writing a null PM as NULL. It
// borrows dm.QryAux and closes it before reuse and again after reading.
QStringList CondicoesGravadas(TDM& dm) {
    Consulta& q = dm.QryAux;
    q.Close();
    q.SQL.SetText("SELECT COD, DESCRICAO, NPCLAS, PM FROM CONDPGTO ORDER BY COD");
    QStringList r;
    for (q.ExecQuery(); !q.Eof(); q.Next())
        r << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                         q.Fields(3).IsNull() ? "NULL" : q.Fields(3).AsString()}
                 .join('|');
    q.Close();
    return r;
}

// Payment conditions are replaced as a whole. A failing reply leaves the earlier rows and the
// TbCondPgto data set as they were, with no write transaction left active. That holds for a
// missing member, a non-integer term, a duplicate code rejected by the database, or a server
// error.
TEST(AtualizarCondicoesPagamento, SubstituiTudoOuNada) {
    AmbienteBanco a;
    ServidorFixo servidor{
        ParaWin1252(R"([{"CODIGO":"10","NOME":"30 DIAS","NUMERO_PARCELAS":"1","PRAZO_MEDIO":"30"},)"
                    R"({"CODIGO":5,"NOME":"À VISTA","NUMERO_PARCELAS":1,"PRAZO_MEDIO":0}])")};
    ASSERT_TRUE(AtualizarCondicoesPagamento(a.dm, servidor.Busca())) << qPrintable(a.ui.Historico());
    // Ordered numerically by COD, so 5 comes before 10 even though the reply sent 10 first, once
    // as text and once as a number.
    const QStringList primeiras = {"5|À VISTA|1|0", "10|30 DIAS|1|30"};
    EXPECT_EQ(CondicoesGravadas(a.dm), primeiras);
    EXPECT_EQ(servidor.pedidos.at(0).Tag, "COND_PGTO");
    EXPECT_EQ(servidor.pedidos.at(0).Tabela, "MOB_CONDICOES_PAGAMENTO");
    // The data set shows what is stored, in name order.
    ASSERT_EQ(a.dm.TbCondPgto.RecordCount(), 2);
    a.dm.TbCondPgto.First();
    EXPECT_EQ(a.dm.TbCondPgto.FieldByName("DESCRICAO").AsString(), "30 DIAS");

    const struct {
        const char* o_que;
        const char* resposta;
        QString erro;
    } falhas[] = {
        {"second record without its term",
         R"([{"CODIGO":1,"NOME":"A","NUMERO_PARCELAS":1,"PRAZO_MEDIO":"0"},{"CODIGO":2,"NOME":"B","NUMERO_PARCELAS":2}])",
         "Campo \"PRAZO_MEDIO\" não encontrado"},
        {"term that is no whole number",
         R"([{"CODIGO":1,"NOME":"A","NUMERO_PARCELAS":1,"PRAZO_MEDIO":"30.5"}])",
         "Campo \"PRAZO_MEDIO\" não é um número inteiro: \"30.5\""},
        {"code twice",
         R"([{"CODIGO":1,"NOME":"A","NUMERO_PARCELAS":1,"PRAZO_MEDIO":"0"},)"
         R"({"CODIGO":1,"NOME":"B","NUMERO_PARCELAS":1,"PRAZO_MEDIO":"0"}])",
         "violation of PRIMARY or UNIQUE KEY"},
    };
    for (const auto& f : falhas) {
        // Cleared so that each failure must produce exactly one error of its own.
        a.ui.mensagens.clear();
        servidor.resposta = ParaWin1252(f.resposta);
        EXPECT_FALSE(AtualizarCondicoesPagamento(a.dm, servidor.Busca())) << f.o_que;
        const QStringList erros = a.ui.Textos("ERRO");
        ASSERT_EQ(erros.size(), 1) << f.o_que;
        EXPECT_TRUE(erros[0].startsWith("Erro ao Atualizar Condição de Pagamento!\r"))
            << qPrintable(erros[0]);
        EXPECT_TRUE(erros[0].contains(f.erro)) << qPrintable(erros[0]);
        EXPECT_EQ(CondicoesGravadas(a.dm), primeiras) << f.o_que;
        EXPECT_EQ(a.dm.TbCondPgto.RecordCount(), 2) << f.o_que;
        EXPECT_FALSE(a.dm.TransWrite.Active()) << f.o_que;
    }

    // On a transport failure the server's error text reaches the user unchanged and the stored
    // rows stay.
    servidor.falha = true;
    servidor.erro = "Erro ao Validar Retorno COND_PGTO\rCód. Erro: 02";
    a.ui.mensagens.clear();
    EXPECT_FALSE(AtualizarCondicoesPagamento(a.dm, servidor.Busca()));
    EXPECT_EQ(a.ui.Textos("ERRO"), QStringList{servidor.erro});
    EXPECT_EQ(CondicoesGravadas(a.dm), primeiras);

    servidor.falha = false;
    // An empty PRAZO_MEDIO is stored as NULL rather than rejected, and this successful reply
    // removes both earlier conditions.
    servidor.resposta = R"([{"CODIGO":3,"NOME":"28/56","NUMERO_PARCELAS":2,"PRAZO_MEDIO":""}])";
    ASSERT_TRUE(AtualizarCondicoesPagamento(a.dm, servidor.Busca()));
    EXPECT_EQ(CondicoesGravadas(a.dm), QStringList{"3|28/56|2|NULL"});
}

} // namespace
