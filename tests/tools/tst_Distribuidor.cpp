#include "common/Contexto.h"
#include "common/Versao.h"
#include "net/ClienteHTTP.h"
#include "net/PostaScript.h"
#include "tests/support/InteracaoRoteirizada.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string S(const QString& s) {
    return s.toStdString();
}

// This local version asserts on open. A failed ASSERT returns only from this function, not from
// the test.
void Grava(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(caminho.section('/', 0, -2));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << S(caminho);
    f.write(bytes);
}

// Two records with their change dates (one with a brace in a text) and one without.
const QString Produtos = QString::fromUtf8(
    R"([{"COD":1,"NOME":"Pão de açúcar","PRECO":12.50,"DTALTERACAO":"2024-01-10 08:00:00"},)"
    R"( {"COD":2,"NOME":"Gaze \"}{\" 7,5","DTALTERACAO" : "2024-03-01 08:00:00","X":{"Y":[1]}},)"
    R"({"COD":3,"NOME":"Sem data"}])");

// A data folder as the demo and the tests lay it out.
class DistribuidorComDados : public ::testing::Test {
  protected:
    void SetUp() override {
        // One client, code 1234 with password "abc", whose fields reappear joined by "<#>" in the
        // login answer.
        Grava(dir.filePath("distribuidor.json"), R"({
            "cnpj": "99888777000166", "versaoMin": "2.0.21", "versaoDown": "2.0.23",
            "clientes": [{"cod": "1234", "cnpj": "11222333000181", "senha": "abc", "nome": "Farmácia Boa Vida",
                          "vlrMinPed": "150,00", "codListaPrecos": "3", "prazoMedMax": "45", "uf": "MG",
                          "enquadramento": "S", "vendedor": "12"}]})");
        Grava(dir.filePath("tabelas/ZUNA_PRODUTOS.json"), Produtos.toUtf8());
        Grava(dir.filePath("tabelas/MOB_CONFIG.json"), "[]");
        // ERRO.json holds plain text, not JSON, and is served as is.
        Grava(dir.filePath("tabelas/ERRO.json"), "99 - Tabela bloqueada");
        // 300000 bytes, compared whole after the download and matched against the progress total.
        atualizacao = QByteArray(300000, 'z');
        Grava(dir.filePath("arquivos/morvane/Atualizacao_ZUNA_Morvane2_0_23.zipi"), atualizacao);
        // Port 0 lets the system choose a free port.
        distribuidor = std::make_unique<Distribuidor>(Distribuidor::Opcoes{"127.0.0.1", 0, dir.path()});
        QString erro;
        ASSERT_TRUE(distribuidor->Inicia(&erro)) << S(erro);
        ctx.DadosCli.PGWeb = distribuidor->UrlScripts();
    }

    // EXPECT rather than ASSERT, so a failed script still returns its text and the loop over cases
    // goes on.
    QString Posta(const QString& script, const QList<QPair<QString, QString>>& campos) {
        FormularioHTTP form;
        for (const auto& [k, v] : campos)
            form.AdicionaCampo(k, v);
        const RespostaHTTP r = PostaFormulario(ctx, ScriptsWeb::Simples(script), form);
        EXPECT_TRUE(r.ok) << S(script) << ": " << S(r.erro);
        return r.Texto();
    }

    RespostaHTTP Baixa(const QString& caminho, QIODevice* destino,
                       std::function<bool(qint64, qint64)> progresso = {}) {
        RequisicaoHTTP req;
        req.url = distribuidor->UrlBase() + caminho;
        req.agenteUsuario = "Mozilla/3.0 (compatible; Indy Library)";
        req.destino = destino;
        req.progresso = std::move(progresso);
        return ExecutaRequisicao(ui, req);
    }

    QTemporaryDir dir;
    QByteArray atualizacao;
    std::unique_ptr<Distribuidor> distribuidor;
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
};

// "cnpj" is sent twice, first with the client's number and then with the distributor's.
const QList<QPair<QString, QString>> Login(const QString& senha, const QString& ntcli) {
    return {{"codcli", "1234"},
            {"chave", "x"},
            {"cnpj", "11222333000181"},
            {"senhacli", senha},
            {"versao", "2.0.21"},
            {"nometerm", "CAIXA"},
            {"ntcli", ntcli},
            {"cnpj", "99888777000166"},
            {"cnpjcli", "11222333000181"},
            {"obs", ""}};
}

} // namespace

// Every script answers from the data folder in the shape the client reads.
TEST_F(DistribuidorComDados, ScriptsRespondemDosDados) {
    // The client fields from distribuidor.json joined by "<#>". Each login answer puts the
    // installation number, or 0 with a message, in front.
    const QString cliente =
        QString::fromUtf8("1234<#>Farmácia Boa Vida<#>150,00<#>3<#>0<#>45<#>MG<#>S<#>N<#>S<#>12");
    // A partial fetch keeps each record's inner text as stored, such as the spaced "DTALTERACAO" :
    // and the brace inside the quoted name, but joins records with a bare comma. With
    // "2024-03-01", COD 2, changed that same day, is kept along with the undated COD 3. With
    // "2024-03-02", only COD 3 remains.
    struct Caso {
        QString script;
        QList<QPair<QString, QString>> campos;
        QString esperado;
    } casos[] = {
        {"getStatus.php", {}, "S"},
        {"ZUNA_ValidaCliente.php", Login("ABC", "0"), "1<#>" + cliente},
        {"ZUNA_ValidaCliente.php", Login("ABC", "0"), "2<#>" + cliente}, // a second installation
        {"ZUNA_ValidaCliente.php", Login("ABC", "1"), "1<#>" + cliente}, // keeps its number
        {"ZUNA_ValidaCliente.php", Login("XYZ", "1"),
         QString::fromUtf8("0<#>Cliente, CNPJ ou senha não conferem")},
        {"GetDadosKVMobile.php", {{"tabela", "ZUNA_PRODUTOS"}, {"dtalteracao", ""}}, Produtos},
        // A partial fetch: what changed on or after the day sent, and what has no change date.
        {"GetDadosKVMobile.php",
         {{"tabela", "ZUNA_PRODUTOS"}, {"dtalteracao", "2024-03-01"}},
         QString::fromUtf8(R"([{"COD":2,"NOME":"Gaze \"}{\" 7,5","DTALTERACAO" : "2024-03-01 08:00:00",)"
                           R"("X":{"Y":[1]}},{"COD":3,"NOME":"Sem data"}])")},
        {"GetDadosKVMobile.php",
         {{"tabela", "ZUNA_PRODUTOS"}, {"dtalteracao", "2024-03-02"}},
         R"([{"COD":3,"NOME":"Sem data"}])"},
        {"GetDadosKVMobile.php", {{"tabela", "MOB_CONFIG"}}, "-9"},
        {"GetDadosKVMobile.php",
         {{"tabela", "ERRO"}, {"dtalteracao", "2024-03-02"}},
         "99 - Tabela bloqueada"},
        {"GetDadosKVMobile.php", {{"tabela", "MOB_CONDICOES_PAGAMENTO"}}, "-9"},
        {"GetDadosKVMobile.php", {{"tabela", "../distribuidor"}}, QString::fromUtf8("99 - Tabela inválida")},
        {"GetNewID.php", {{"cnpj", "99888777000166"}}, "000000001"},
        {"GetNewID.php", {{"cnpj", "99888777000166"}}, "000000002"},
    };
    // Other rules the cases fix: an empty table and a missing table both answer "-9";
    // "../distribuidor" is refused as an invalid table; ERRO returns its text whatever date is
    // sent; GetNewID counts up in nine digits per call.
    for (const auto& c : casos)
        EXPECT_EQ(S(Posta(c.script, c.campos)), S(c.esperado)) << S(c.script);

    // The minimum and download versions come back joined by "<#>".
    const RespostaHTTP versao = PostaUrlEncoded(ctx, ScriptsWeb::VersaoMinima, {{"cnpj", "99888777000166"}});
    EXPECT_EQ(versao.Texto(), "2.0.21<#>2.0.23");

    const QString zip = dir.filePath("PED_E000000001000007.ZIP");
    Grava(zip, "PK\x03\x04 pedido");
    FormularioHTTP form;
    form.AdicionaCampo("tabela", "MOB_PEDIDOS");
    form.AdicionaArquivo("arquivo", zip, "application/zip");
    // The uploaded file is stored under recebidos/<tabela>/ with its own name, and the answer
    // starts with '6'.
    EXPECT_TRUE(PostaFormulario(ctx, ScriptsWeb::SetDadosKV, form).Texto().startsWith('6'));
    QFile guardado(dir.filePath("recebidos/MOB_PEDIDOS/PED_E000000001000007.ZIP"));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), QByteArray("PK\x03\x04 pedido"));
}

// Files under the data folder are served by GET with progress; nothing outside it, and an error
// page never reaches the destination.
TEST_F(DistribuidorComDados, ArquivosBaixadosPorGet) {
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    qint64 ultimo = -1, total = -1;
    const RespostaHTTP r =
        Baixa("morvane/Atualizacao_ZUNA_Morvane2_0_23.zipi", &destino, [&](qint64 b, qint64 t) {
            ultimo = b;
            total = t;
            return true;
        });
    ASSERT_TRUE(r.ok) << S(r.erro);
    EXPECT_EQ(destino.data(), atualizacao);
    // A download with a destination writes only to the device, never into corpo.
    EXPECT_TRUE(r.corpo.isEmpty());
    // The progress total reports the full file size.
    EXPECT_EQ(total, atualizacao.size());
    EXPECT_EQ(distribuidor->UltimaRequisicao()->Cabecalho("User-Agent"),
              "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(distribuidor->UltimaRequisicao()->metodo, "GET");

    // A version that does not exist, an encoded ".." escaping the folder, and a file under the
    // data folder but outside arquivos/ each get 404, with nothing written to the destination.
    for (const char* caminho : {"morvane/Atualizacao_ZUNA_Morvane2_0_22.zipi", "%2e%2e/distribuidor.json",
                                "tabelas/ZUNA_PRODUTOS.json"}) {
        QBuffer vazio;
        vazio.open(QIODevice::WriteOnly);
        const RespostaHTTP falha = Baixa(caminho, &vazio);
        EXPECT_FALSE(falha.ok) << caminho;
        EXPECT_EQ(S(falha.erro), "HTTP/1.1 404 Not Found") << caminho;
        EXPECT_TRUE(vazio.data().isEmpty()) << caminho;
    }

    // A cancel from the progress report ends the transfer with nothing written.
    distribuidor->DefineFalha(Falha{"", std::nullopt, 200, Falha::Segura});
    QBuffer cancelado;
    cancelado.open(QIODevice::WriteOnly);
    const RespostaHTTP c = Baixa("morvane/Atualizacao_ZUNA_Morvane2_0_23.zipi", &cancelado,
                                 [](qint64, qint64) { return false; });
    // Returning false from the progress callback sets cancelado and leaves ok false.
    EXPECT_TRUE(c.cancelado);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(cancelado.data().isEmpty());
}

// The program the demo starts: prints its address, answers, takes switches over HTTP from this
// machine, and ends on SIGTERM.
TEST_F(DistribuidorComDados, ProgramaComChavesPorHttp) {
    QProcess programa;
    programa.start(PROGRAMA_DISTRIBUIDOR, {"--porta", "0", "--dados", dir.path()});
    // Waits up to 10 s for the first output line. On a timeout, whatever the program wrote to
    // stderr is shown.
    ASSERT_TRUE(programa.waitForReadyRead(10000))
        << S(QString::fromLocal8Bit(programa.readAllStandardError()));
    const QString linha = QString::fromLocal8Bit(programa.readLine()).trimmed();
    ASSERT_TRUE(linha.startsWith("zuna-distribuidor: http://127.0.0.1:")) << S(linha);
    const QString base = linha.section(' ', 1);
    ctx.DadosCli.PGWeb = base + "mobile/" + VersaoServicosWeb + "/";

    EXPECT_EQ(Posta("getStatus.php", {}), "S");
    RequisicaoHTTP chave;
    // Posting to _distribuidor/falha with script getStatus.php and corpo N makes that script
    // answer "N" from then on.
    chave.url = base + "_distribuidor/falha";
    chave.corpo = RequisicaoHTTP::Corpo::UrlEncoded;
    chave.tipoConteudo = "application/x-www-form-urlencoded";
    chave.camposUrlEncoded = {{"script", "getStatus.php"}, {"corpo", "N"}};
    EXPECT_TRUE(ExecutaRequisicao(ui, chave).ok);
    EXPECT_EQ(Posta("getStatus.php", {}), "N");

    RequisicaoHTTP registro;
    registro.url = base + "_distribuidor/registro";
    const RespostaHTTP r = ExecutaRequisicao(ui, registro);
    // The request log must show the two getStatus.php posts made above.
    EXPECT_EQ(r.corpo.count(QByteArray("/mobile/") + VersaoServicosWeb + "/getStatus.php"), 2);

    // terminate sends SIGTERM, after which the program must exit normally with code 0.
    programa.terminate();
    ASSERT_TRUE(programa.waitForFinished(10000));
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0);
}
