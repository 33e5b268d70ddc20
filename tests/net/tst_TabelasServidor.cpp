/*
 * Tests the table fetch GetDadosMySQL, the upload PostDadosMySQL, getNewIDPedidoWeb and
 * FormatarTxt against the servers of AmbienteServidores. Tabelas sets the client code, price list
 * and state that the requests carry. Each case sets a Falha on one script and calls the function.
 * It then checks the recorded requests field by field, the returned text, the error and the boxes
 * shown in ui. The retry cases also check which server DadosCli keeps selected.
 */
#include "net/FormatarTxt.h"
#include "net/GetDadosMySQL.h"
#include "net/GetDadosMySQLSimples.h"
#include "net/PostDadosMySQL.h"
#include "tests/net/AmbienteServidores.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Field names of a GetDadosKVMobile.php request, in the order they must be sent.
const QStringList CamposTabela = {"cnpj",     "tabela",    "codlistapreco", "ufcliente", "dtalteracao",
                                  "vendedor", "device_id", "sqlwhere",      "codcli"};

class Tabelas : public AmbienteServidores {
  protected:
    void SetUp() override {
        AmbienteServidores::SetUp();
        // Cod, codListaPrecos and UF reach the requests as codcli, codlistapreco and ufcliente.
        ctx.DadosCli.Cod = 1234;
        ctx.DadosCli.codListaPrecos = "3";
        ctx.DadosCli.UF = "MG";
    }
};

} // namespace

// The nine fields in order, and dtalteracao: the last import's date only for a partial fetch.
TEST_F(Tabelas, PedidoDeTabelaCampoACampo) {
    servidor1.Estado().DefineTabela("ZUNA_PRODUTOS", R"([{"COD":1}])");
    const QDateTime importacao(QDate(2024, 3, 9), QTime(17, 45, 12));
    // A partial fetch sends the last import's date without its time, or a fixed default when
    // DtLastImport is null; a full fetch sends that default even when an import date is set, and
    // sqlWhere goes out as given.
    struct Caso {
        bool parcial;
        QDateTime ultimaImportacao;
        QString sqlWhere, dtalteracao;
    } casos[] = {
        {true, importacao, "", "2024-03-09"},
        {true, {}, "", "2000-01-01"},
        {false, importacao, "E000000001000007", "2000-01-01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(S(c.dtalteracao));
        servidor1.LimpaRequisicoes();
        ctx.DadosCli.DtLastImport = c.ultimaImportacao;
        QString retorno, erro;
        EXPECT_TRUE(GetDadosMySQL(ctx, "PRODUTOS", "ZUNA_PRODUTOS", retorno, erro, c.parcial, 1, c.sqlWhere))
            << S(erro);
        const auto reqs = Recebidas(servidor1, "GetDadosKVMobile.php");
        ASSERT_EQ(reqs.size(), 1u);
        EXPECT_EQ(NomesCampos(reqs[0]), CamposTabela);
        // Expected value of each field of CamposTabela, by position.
        const QStringList valores = {"99888777000166",     "ZUNA_PRODUTOS", "3",   "MG", c.dtalteracao, "0",
                                     "DEVICE_ZUNA_CLIENT", c.sqlWhere,      "1234"};
        // Indexing by position lets a failure name the field it concerns.
        for (int i = 0; i < CamposTabela.size(); ++i)
            EXPECT_EQ(S(reqs[0].campos[i].second), S(valores[i])) << S(CamposTabela[i]);
    }
}

// Each kind of reply that arrives whole ends the fetch at once, without a second attempt.
TEST_F(Tabelas, RespostasDeTabelaSemNovaTentativa) {
    struct Caso {
        const char* nome;
        QByteArray corpo, codificacao;
        // A "-9" reply succeeds only on a partial fetch, where it is returned as is; on a full
        // fetch it is reported like a blank reply.
        bool parcial, ok;
        // A good reply is the array wrapped in an object under GetDadosMySQL's first argument; a
        // rejected one comes back raw in retorno, with its first word as the code, so "-1 Falha"
        // gives "Cód. Erro: -1".
        QString retorno, erro;
    } casos[] = {
        {"tabela", R"([{"COD":1,"PRECO":12.50}])", "", false, true, R"({"CONFIG":[{"COD":1,"PRECO":12.50}]})",
         ""},
        {"um registro vazio", "[{}]", "", false, true, R"({"CONFIG":[{}]})", ""},
        {"gzip decodificado", "[{\"NOME\":\"P\xE3o\"}]", "gzip", false, true,
         QString::fromUtf8(R"({"CONFIG":[{"NOME":"Pão"}]})"), ""},
        {"-9 parcial", "-9", "", true, true, "-9", ""},
        {"-9 completa", "-9", "", false, false, "", "Retorno em Branco para \"CONFIG\""},
        {"vazia", "", "", true, false, "", "Retorno em Branco para \"CONFIG\""},
        {"código de erro", "-1 Falha", "", false, false, "-1 Falha",
         QString::fromUtf8("Erro ao Validar Retorno CONFIG\rCód. Erro: -1")},
        {"uma letra", "X", "", false, false, "X",
         QString::fromUtf8("Erro ao Validar Retorno CONFIG\rCód. Erro: X")},
        {"lista vazia", "[]", "", false, false, "[]",
         QString::fromUtf8("Erro ao Validar Retorno CONFIG\rCód. Erro: []")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaServidores();
        servidor1.DefineFalha(Falha{"GetDadosKVMobile.php", c.corpo, 200, 0, c.codificacao});
        // Starting both outputs as "lixo" shows that each call overwrites them, even with empty
        // text.
        QString retorno = "lixo", erro = "lixo";
        EXPECT_EQ(GetDadosMySQL(ctx, "CONFIG", "MOB_CONFIG", retorno, erro, c.parcial), c.ok);
        EXPECT_EQ(S(retorno), S(c.retorno));
        EXPECT_EQ(S(erro), S(c.erro));
        // A single request proves there was no second attempt.
        EXPECT_EQ(Recebidas(servidor1, "GetDadosKVMobile.php").size(), 1u);
        EXPECT_TRUE(ui.Textos("ERRO").isEmpty());
    }
}

// A failed transport is tried four times on server 1, then on server 2 (which stays selected),
// keeping every field of the request; a slow reply counts as a failure once its read time-out
// passes.
TEST_F(Tabelas, NovasTentativasETrocaParaOServidor2) {
    const QByteArray tabela = R"([{"COD":1}])";
    const Falha erro500{"GetDadosKVMobile.php", std::nullopt, 500};
    struct Caso {
        const char* nome;
        int servidorInicial;
        std::optional<Falha> falha1, falha2;
        // Requests each server must receive; "começando no servidor 2" expects five on server 2
        // and none on server 1.
        size_t pedidos1, pedidos2;
        // In "terceira tentativa responde" the Falha's last field is 2: two failures, then the
        // third request succeeds and server 1 stays selected.
        bool ok;
        int servidorFinal;
        QString erro;
    } casos[] = {
        {"os dois com erro", 1, erro500, erro500, 4, 4, false, 2, "HTTP/1.1 500 Internal Server Error"},
        {"servidor 2 responde", 1, erro500, std::nullopt, 4, 1, true, 2, ""},
        {"terceira tentativa responde", 1, Falha{"GetDadosKVMobile.php", std::nullopt, 500, 0, {}, 2},
         std::nullopt, 3, 0, true, 1, ""},
        {"começando no servidor 2", 2, std::nullopt, erro500, 0, 5, false, 2,
         "HTTP/1.1 500 Internal Server Error"},
        {"resposta lenta", 1, Falha{"GetDadosKVMobile.php", std::nullopt, 200, Falha::Segura, {}, 1},
         std::nullopt, 2, 0, true, 1, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaServidores();
        // The case's starting server; the selection the fetch leaves behind is checked against
        // servidorFinal.
        DefineServidor(ctx, c.servidorInicial);
        // Both servers hold the table, so whichever one answers returns data.
        for (Distribuidor* d : {&servidor1, &servidor2})
            d->Estado().DefineTabela("ZUNA_RET_PEDIDOS_ERP", QString::fromLatin1(tabela));
        if (c.falha1) servidor1.DefineFalha(*c.falha1);
        if (c.falha2) servidor2.DefineFalha(*c.falha2);

        QString retorno, erro;
        EXPECT_EQ(GetDadosMySQL(ctx, "RET_PEDIDOS", "ZUNA_RET_PEDIDOS_ERP", retorno, erro, true, 1,
                                "E000000001000007"),
                  c.ok);
        // Lets a reply still held on server 1 finish before the requests are counted.
        servidor1.LiberaRespostas();
        EXPECT_EQ(S(erro), S(c.erro));
        const auto reqs1 = Recebidas(servidor1, "GetDadosKVMobile.php");
        const auto reqs2 = Recebidas(servidor2, "GetDadosKVMobile.php");
        EXPECT_EQ(reqs1.size(), c.pedidos1);
        EXPECT_EQ(reqs2.size(), c.pedidos2);
        for (const auto* reqs : {&reqs1, &reqs2})
            for (const auto& r : *reqs)
                EXPECT_EQ(r.Campo("sqlwhere"), "E000000001000007");
        EXPECT_EQ(ctx.DadosCli.Servidor, c.servidorFinal);
        // PGWeb must follow the server left selected.
        EXPECT_EQ(ctx.DadosCli.PGWeb, (c.servidorFinal == 2 ? servidor2 : servidor1).UrlScripts());
    }

    // The switch lasts: the next fetch goes straight to server 2.
    LimpaServidores();
    servidor1.DefineFalha(erro500);
    QString retorno, erro;
    // Server 1 fails every attempt, so this fetch ends on server 2; it still returns false, and
    // only the switch matters here.
    EXPECT_FALSE(GetDadosMySQL(ctx, "CONFIG", "MOB_CONFIG", retorno, erro, false));
    servidor1.LimpaRequisicoes();
    servidor2.LimpaRequisicoes();
    // The result is ignored: only which server receives the request is checked.
    GetDadosMySQL(ctx, "CONFIG", "MOB_CONFIG", retorno, erro, true);
    EXPECT_EQ(Recebidas(servidor1, "GetDadosKVMobile.php").size(), 0u);
    EXPECT_EQ(Recebidas(servidor2, "GetDadosKVMobile.php").size(), 1u);
}

// The upload's fields and file part; "6" is success, an empty reply ends at once, anything else
// and every transport failure (each in an error box) is tried up to six times.
TEST_F(Tabelas, EnvioDeArquivo) {
    QTemporaryDir dir;
    const QString zip = dir.filePath("PEDI_E000000001000007.ZIP");
    static const char conteudo[] = "PK\x03\x04 itens\r\n\x00\xFF";
    // The explicit length keeps the embedded \x00 from cutting the data short; minus one drops
    // only the literal's terminating zero.
    const QByteArray bytes(conteudo, sizeof conteudo - 1);
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    struct Caso {
        const char* nome;
        std::optional<Falha> falha;
        bool parcial, ok;
        // A refused reply such as "5" ends after six requests, with retorno "5", erro empty and no
        // error box.
        size_t pedidos;
        QString retorno, erro;
        // caixasErro counts error boxes: one per failed transport, none for a refused or empty
        // reply.
        int caixasErro;
    } casos[] = {
        {"aceito", std::nullopt, true, true, 1, "6 - Arquivo recebido", "", 0},
        {"total", std::nullopt, false, true, 1, "6 - Arquivo recebido", "", 0},
        {"recusado", Falha{"SetDadosKVMobile.php", QByteArray("5")}, true, false, 6, "5", "", 0},
        {"vazio", Falha{"SetDadosKVMobile.php", QByteArray("")}, true, false, 1, "", "Retorno em Branco", 0},
        {"erro HTTP", Falha{"SetDadosKVMobile.php", std::nullopt, 500}, true, false, 6, "",
         "HTTP/1.1 500 Internal Server Error", 6},
        {"aceito na segunda", Falha{"SetDadosKVMobile.php", std::nullopt, 503, 0, {}, 1}, true, true, 2,
         "6 - Arquivo recebido", "", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaServidores();
        if (c.falha) servidor1.DefineFalha(*c.falha);
        QString retorno, erro;
        EXPECT_EQ(PostDadosMySQL(ctx, "MOB_PEDIDO_ITENS", zip, retorno, erro, c.parcial, 0), c.ok);
        EXPECT_EQ(S(retorno), S(c.retorno));
        EXPECT_EQ(S(erro), S(c.erro));
        EXPECT_EQ(ui.Textos("ERRO").size(), c.caixasErro) << S(ui.Historico());
        const auto reqs = Recebidas(servidor1, "SetDadosKVMobile.php");
        ASSERT_EQ(reqs.size(), c.pedidos);
        // Only the last request is checked, the one that follows every retry.
        const RequisicaoRecebida& r = reqs.back();
        QStringList nomes;
        for (const auto& p : r.partes)
            nomes << p.nome;
        EXPECT_EQ(nomes, (QStringList{"cnpj", "tabela", "ufcliente", "vendedor", "device_id", "arquivo",
                                      "exptotal", "nomearquivo"}));
        EXPECT_EQ(S(r.Campo("cnpj")), "99888777000166");
        EXPECT_EQ(S(r.Campo("tabela")), "MOB_PEDIDO_ITENS");
        EXPECT_EQ(S(r.Campo("ufcliente")), "MG");
        EXPECT_EQ(S(r.Campo("exptotal")), c.parcial ? "0" : "1");
        // nomearquivo carries the name without ".ZIP", while the file part keeps the full name.
        EXPECT_EQ(S(r.Campo("nomearquivo")), "PEDI_E000000001000007");
        const ParteRecebida* arquivo = r.Arquivo("arquivo");
        ASSERT_NE(arquivo, nullptr);
        EXPECT_EQ(S(arquivo->nomeArquivo), "PEDI_E000000001000007.ZIP");
        EXPECT_EQ(S(arquivo->Cabecalho("Content-Type")), "application/zip");
        EXPECT_EQ(arquivo->conteudo, bytes);
    }
}

// Only nine letters or digits make an id: it becomes part of file names.
TEST_F(Tabelas, NovoIdDePedidoWeb) {
    // Each rejected body breaks one rule: it has eight or ten characters, nine with dots and
    // slashes, or nine ending in a newline, which is not trimmed.
    struct Caso {
        std::optional<QByteArray> corpo;
        int status;
        QString id;
        // A rejected body gives an empty id with no warning; only the HTTP 500 case shows one.
        int avisos;
    } casos[] = {
        {std::nullopt, 200, "000000001", 0}, // the stand-in's own counter
        {QByteArray("ABC123xyz"), 200, "ABC123xyz", 0},
        {QByteArray("12345678"), 200, "", 0},
        {QByteArray("1234567890"), 200, "", 0},
        {QByteArray("../../x/y"), 200, "", 0},
        {QByteArray("12345678\n"), 200, "", 0},
        {QByteArray("12345\xE7\xE3"
                    "78"),
         200, "", 0},
        {std::nullopt, 500, "", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.corpo.value_or("(normal)").toStdString());
        LimpaServidores();
        // Only cases with a body or a non-200 status set a fault; the others take the server's
        // normal reply.
        if (c.corpo || c.status != 200) servidor1.DefineFalha(Falha{"GetNewID.php", c.corpo, c.status});
        EXPECT_EQ(S(getNewIDPedidoWeb(ctx)), S(c.id));
        EXPECT_EQ(ui.Textos("AVISO").size(), c.avisos);
        const auto reqs = Recebidas(servidor1, "GetNewID.php");
        ASSERT_EQ(reqs.size(), 1u);
        EXPECT_EQ(NomesCampos(reqs[0]), QStringList{"cnpj"});
        EXPECT_EQ(S(reqs[0].Campo("cnpj")), "99888777000166");
    }
}

// Removes double quotes and accents and turns each CR LF pair into one space, while a lone LF or
// CR stays; so the two CR LF pairs at the end of the last case leave two spaces.
TEST(FormatarTxt, AspasQuebrasEAcentos) {
    struct {
        QString entrada, saida;
    } casos[] = {
        {QString::fromUtf8("Farmácia \"Boa\"\r\nVida"), "Farmacia Boa Vida"},
        {"linha\nsolta\rfica", "linha\nsolta\rfica"},
        {QString::fromUtf8("\"\"Ação\r\n\r\n"), "Acao  "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(S(FormatarTxt(c.entrada)), S(c.saida));
}
