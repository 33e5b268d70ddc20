/*
 * Tests of the HTTP client against a Distribuidor on loopback, through AmbienteRede. They cover
 * the exact header set of every POST, multipart encoding part by part, which scripts decode a
 * compressed reply, Accept-Encoding parsing, ConsultaURL's results and error texts, and whether
 * the window is kept alive while waiting. Each test sends through ctx with PostaFormulario,
 * PostaUrlEncoded or ConsultaURL, then checks what arrived with Ultima or the distributor's state.
 */
#include "common/Versao.h"
#include "net/ConsultaURL.h"
#include "net/PostaScript.h"
#include "tests/net/AmbienteRede.h"
#include "tools/distribuidor/Compressao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

std::string S(const QString& s) {
    return s.toStdString();
}

// Header names in the order received. The comparison is order-sensitive, so the expected list must
// match exactly.
QStringList Nomes(const CabecalhosRecebidos& cab) {
    QStringList r;
    for (const auto& c : cab)
        r << c.first;
    return r;
}

// The exact values every request must carry, compared byte for byte.
const CabecalhosRecebidos CabecalhosFixos = {
    {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
    {"Accept-Charset", "iso-8859-1, utf-8, utf-16, *;q=0.1"},
    {"Accept-Encoding", "deflate, gzip, identity, *;q=0"},
    {"Cache-control", "no-cache"},
    {"Pragma", "no-cache"},
};

} // namespace

// Every web-service request carries exactly these headers: no User-Agent, no Expect, nothing of a
// proxy, and the content type of its body.
TEST_F(AmbienteRede, CabecalhosSaoExatamenteOsDaConfiguracao) {
    // The same form serves both multipart cases.
    FormularioHTTP form;
    form.AdicionaCampo("cnpj", "12345678000199");
    struct Caso {
        const char* nome;
        std::function<RespostaHTTP()> envia;
        QString script, tipoConteudo;
    } casos[] = {
        {"multipart sem decodificar", [&] { return PostaFormulario(ctx, ScriptsWeb::Status, form); },
         "getStatus.php", "multipart/form-data; boundary="},
        {"multipart de tabela", [&] { return PostaFormulario(ctx, ScriptsWeb::GetDadosKV, form); },
         "GetDadosKVMobile.php", "multipart/form-data; boundary="},
        {"urlencoded",
         [&] {
             return PostaUrlEncoded(ctx, ScriptsWeb::VersaoMinima, {{"cnpj", "12345678000199"}});
         },
         "ZUNA_getversaomin.php", "application/x-www-form-urlencoded"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const RespostaHTTP r = c.envia();
        ASSERT_TRUE(r.ok) << S(r.erro);
        const RequisicaoRecebida req = Ultima(c.script);
        EXPECT_EQ(req.metodo, "POST");
        // The path is /mobile/ followed by VersaoServicosWeb and the script name.
        EXPECT_EQ(req.caminho, QStringLiteral("/mobile/%1/").arg(VersaoServicosWeb) + c.script);
        EXPECT_EQ(Nomes(req.cabecalhos),
                  (QStringList{"Accept", "Accept-Charset", "Accept-Encoding", "Cache-control",
                               "Content-Length", "Content-Type", "Host", "Pragma"}));
        for (const auto& [nome, valor] : CabecalhosFixos)
            EXPECT_EQ(S(req.Cabecalho(nome)), S(valor)) << S(nome);
        // Only a prefix is compared, because the multipart boundary changes from request to
        // request.
        EXPECT_TRUE(req.Cabecalho("Content-Type").startsWith(c.tipoConteudo))
            << S(req.Cabecalho("Content-Type"));
        EXPECT_EQ(req.Campo("cnpj"), "12345678000199");
    }
    // The urlencoded body must be exactly the single field, with nothing else added.
    EXPECT_EQ(Ultima("ZUNA_getversaomin.php").corpo, "cnpj=12345678000199");
}

// Text parts go as text/plain quoted-printable, in order, an empty value and a repeated name
// included; the zip goes as a binary application/zip part with its bare file name.
TEST_F(AmbienteRede, FormularioMultipartParteAParte) {
    QTemporaryDir dir;
    QByteArray zip;
    // Every byte value from 0 to 255, so the binary part cannot pass through any text conversion.
    for (int i = 0; i < 256; ++i)
        zip.append(static_cast<char>(i));
    // Appends sequences that look like multipart delimiters and quoted-printable escapes. A binary
    // part must carry them unaltered.
    zip += "\r\n--\r\n\r\n=E7";
    const QString caminho = dir.filePath("PEDI_E123456789000007.ZIP");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip);
    }
    // 70 + 3 + 80 = 153 characters, longer than one quoted-printable line, which forces soft line
    // breaks. bruto is left null, so only line lengths and the round trip are checked.
    const QString longo = QString("x").repeated(70) + QString::fromUtf8("çã=") + QString("y").repeated(80);
    struct Campo {
        QString nome, valor;
        QByteArray bruto; // as it must travel
    } campos[] = {
        {"cnpj", "11222333000181", "11222333000181"},
        {"obs", "", ""},
        {"senhacli", QString::fromUtf8("AÇÃO = 1 "), "A=C7=C3O =3D 1=20"},
        {"cnpj", "99888777000166", "99888777000166"},
        {"longo", longo, {}},
    };
    FormularioHTTP form;
    // The order of adds gives 7 parts. Text parts sit at 0, 1, 3, 4 and 5, the file at 2, and
    // tabela at 6.
    form.AdicionaCampo(campos[0].nome, campos[0].valor);
    form.AdicionaCampo(campos[1].nome, campos[1].valor);
    form.AdicionaArquivo("arquivo", caminho, "application/zip");
    for (int i = 2; i < 5; ++i)
        form.AdicionaCampo(campos[i].nome, campos[i].valor);
    form.AdicionaCampo("tabela", "MOB_PEDIDO_ITENS");

    const RespostaHTTP r = PostaFormulario(ctx, ScriptsWeb::SetDadosKV, form);
    ASSERT_TRUE(r.ok) << S(r.erro);
    EXPECT_TRUE(r.Texto().startsWith('6')) << S(r.Texto());

    const RequisicaoRecebida req = Ultima("SetDadosKVMobile.php");
    ASSERT_EQ(req.partes.size(), 7u);
    const int ordemTexto[] = {0, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        const ParteRecebida& p = req.partes[ordemTexto[i]];
        SCOPED_TRACE(S(campos[i].nome));
        EXPECT_EQ(p.cabecalhos, (CabecalhosRecebidos{
                                    {"Content-Disposition", "form-data; name=\"" + campos[i].nome + "\""},
                                    {"Content-Type", "text/plain"},
                                    {"Content-Transfer-Encoding", "quoted-printable"},
                                }));
        if (!campos[i].bruto.isNull()) {
            EXPECT_EQ(p.bruto, campos[i].bruto);
        }
        for (const QByteArray& linha : p.bruto.split('\n'))
            EXPECT_LE(linha.size(), 77);
        EXPECT_EQ(S(p.Texto()), S(campos[i].valor));
    }
    const ParteRecebida& arq = req.partes[2];
    EXPECT_EQ(arq.cabecalhos, (CabecalhosRecebidos{
                                  {"Content-Disposition",
                                   "form-data; name=\"arquivo\"; filename=\"PEDI_E123456789000007.ZIP\""},
                                  {"Content-Type", "application/zip"},
                                  {"Content-Transfer-Encoding", "binary"},
                              }));
    EXPECT_EQ(arq.bruto, zip);
    EXPECT_EQ(req.Campo("cnpj", 0), "11222333000181");
    EXPECT_EQ(req.Campo("cnpj", 1), "99888777000166");
    // The distributor also stored the received file on its own, and its bytes must equal the zip.
    const auto recebidos = distribuidor.Estado().Recebidos();
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].bytes, zip);
}

// Only the two table scripts decode a compressed reply; the others read the bytes as they come.
TEST_F(AmbienteRede, RespostaComprimidaSoDecodificadaNasTabelas) {
    // The literal is split so that "car" is not absorbed into the \xFA hex escape, since c and a
    // are hex digits.
    const QByteArray texto = QByteArray("[{\"NOME\":\"P\xE3o de a\xE7\xFA"
                                        "car\"}]")
                                 .repeated(20);
    struct Caso {
        ScriptWeb script;
        QByteArray codificacao;
    } casos[] = {
        {ScriptsWeb::GetDadosKV, "gzip"},
        {ScriptsWeb::SetDadosKV, "deflate"},
        {ScriptsWeb::Status, "gzip"},
        {ScriptsWeb::ValidaCliente, "deflate"},
        {ScriptsWeb::Simples("GetNewID.php"), "gzip"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(S(c.script.nome) + " " + c.codificacao.toStdString());
        distribuidor.LimpaFalhas();
        // The configured failure makes the server send this body compressed with the given
        // encoding.
        distribuidor.DefineFalha(Falha{c.script.nome, texto, 200, 0, c.codificacao});
        const RespostaHTTP r = PostaFormulario(ctx, c.script, FormularioHTTP());
        ASSERT_TRUE(r.ok) << S(r.erro);
        // A script that does not decompress must return the compressed bytes unchanged.
        EXPECT_EQ(r.corpo, c.script.descomprime ? texto : Comprime(texto, c.codificacao));
        if (c.script.descomprime) {
            // The decoded bytes E3, E7 and FA read as ã, ç and ú.
            EXPECT_EQ(r.Texto(), QString::fromUtf8("[{\"NOME\":\"Pão de açúcar\"}]").repeated(20));
        }
    }
}

// The stand-in decides compression from Accept-Encoding itself, q=0 included.
TEST(Compressao, SoQuandoOClienteAceita) {
    // q=0 on a named encoding refuses it even when listed. "*" accepts any encoding, and an empty
    // header accepts none.
    struct {
        QByteArray aceita, codificacao;
        bool esperado;
    } casos[] = {
        {"deflate, gzip, identity, *;q=0", "gzip", true},
        {"deflate, gzip, identity, *;q=0", "deflate", true},
        {"identity, *;q=0", "gzip", false},
        {"gzip;q=0, deflate", "gzip", false},
        {"*", "deflate", true},
        {"", "gzip", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ClienteAceita(c.aceita, c.codificacao), c.esperado)
            << c.aceita.toStdString() << " / " << c.codificacao.toStdString();
}

// The reply is read as Windows-1252 whatever it declares; a fault comes back as its message
// and an empty reply, an HTTP error as its status line.
TEST_F(AmbienteRede, ConsultaURLRespostasEFalhas) {
    struct Caso {
        const char* nome;
        Falha falha;
        int tempoLeituraMs;
        bool ok;
        QString resposta, erro;
    } casos[] = {
        {"status S", {}, 3000, true, "S", ""},
        {"byte E7", {"", QByteArray("a\xE7\xE3o")}, 3000, true, QString::fromUtf8("ação"), ""},
        {"UTF-8 lido como 1252", {"", QByteArray("\xC3\xA7")}, 3000, true, QString::fromUtf8("Ã§"), ""},
        {"S com quebra", {"", QByteArray("S\r\n")}, 3000, true, "S\r\n", ""},
        {"vazia", {"", QByteArray("")}, 3000, true, "", ""},
        {"HTTP 500", {"", std::nullopt, 500}, 3000, false, "", "HTTP/1.1 500 Internal Server Error"},
        {"HTTP 404 com corpo", {"", QByteArray("pagina"), 404}, 3000, false, "", "HTTP/1.1 404 Not Found"},
        {"tempo de leitura",
         {"", std::nullopt, 200, Falha::Segura},
         300,
         false,
         "",
         "Read timed out after 300 ms"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        distribuidor.LimpaFalhas();
        distribuidor.DefineFalha(c.falha);
        // Both outputs are pre-filled, which shows that each case overwrites them, including with
        // empty text.
        QString resposta = "lixo", erro = "lixo";
        EXPECT_EQ(ConsultaURL(ctx, ctx.DadosCli.PGWeb + "getStatus.php", resposta, erro, c.tempoLeituraMs),
                  c.ok);
        EXPECT_EQ(S(resposta), S(c.resposta));
        EXPECT_EQ(S(erro), S(c.erro));
    }

    // Server down: the connection is refused, and the same port answers again once it is back.
    distribuidor.LimpaFalhas();
    // The server is switched off and started again with PGWeb unchanged. The second call shows it
    // answers on the same port.
    distribuidor.Desliga();
    QString resposta, erro;
    EXPECT_FALSE(ConsultaURL(ctx, ctx.DadosCli.PGWeb + "getStatus.php", resposta, erro, 3000));
    EXPECT_TRUE(resposta.isEmpty());
    EXPECT_TRUE(erro.contains("connect", Qt::CaseInsensitive)) << S(erro);
    ASSERT_TRUE(distribuidor.Inicia());
    EXPECT_TRUE(ConsultaURL(ctx, ctx.DadosCli.PGWeb + "getStatus.php", resposta, erro, 3000)) << S(erro);
    EXPECT_EQ(resposta, "S");
}

namespace {

// Each time the window is kept alive, the stand-in lets its held reply go: the request can only
// finish if the wait loop paints the window.
class JanelaQueLibera : public InteracaoRoteirizada {
  public:
    explicit JanelaQueLibera(Distribuidor& d) : d_(d) {}
    // The base is called first so the call is still counted, then held replies are released.
    void MantemJanelaViva() override {
        InteracaoRoteirizada::MantemJanelaViva();
        d_.LiberaRespostas();
    }

  private:
    Distribuidor& d_;
};

} // namespace

TEST_F(AmbienteRede, JanelaPintadaDuranteAEspera) {
    JanelaQueLibera janela(distribuidor);
    Contexto c(janela);
    c.DadosCli.PGWeb = distribuidor.UrlScripts();
    // The reply is held, and only the override above releases it, within a read limit of 10 s.
    distribuidor.DefineFalha(Falha{"getStatus.php", std::nullopt, 200, Falha::Segura});
    QString resposta, erro;
    EXPECT_TRUE(ConsultaURL(c, c.DadosCli.PGWeb + "getStatus.php", resposta, erro, 10000)) << S(erro);
    EXPECT_EQ(resposta, "S");
    // At least one call proves the wait loop kept the window alive.
    EXPECT_GT(janela.chamadasMantemViva, 0);
}
