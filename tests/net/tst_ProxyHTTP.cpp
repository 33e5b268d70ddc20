/*
 * Starts a local proxy with basic authentication and runs ConsultaURL through it for three
 * credential cases, then turns the proxy off with http_proxy set and checks that the request goes
 * direct. Each case clears the server's recorded requests, sets ctx.DadosProxy and counts the
 * proxy's logged requests. It then compares the result, the error, the body and the headers that
 * reached the server. VariavelTemporaria sets an environment variable for its lifetime and
 * restores or unsets it in its destructor.
 */
#include "net/ConsultaURL.h"
#include "tests/net/AmbienteRede.h"
#include "tests/net/Tinyproxy.h"

namespace {

// Gives the std::string form these tests use when comparing and printing text.
std::string S(const QString& s) {
    return s.toStdString();
}

// Restores an environment variable when the test ends.
class VariavelTemporaria {
  public:
    VariavelTemporaria(const char* nome, const QByteArray& valor)
        : nome_(nome), tinha_(qEnvironmentVariableIsSet(nome)), antes_(qgetenv(nome)) {
        // tinha_ and antes_ are read in the initializer list, before this write, so the destructor
        // can tell a variable to restore from one to remove.
        qputenv(nome, valor);
    }
    ~VariavelTemporaria() {
        if (tinha_)
            qputenv(nome_, antes_);
        else
            qunsetenv(nome_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the test passes a string
    // literal.
    const char* nome_;
    bool tinha_;
    QByteArray antes_;
};

} // namespace

// Through a real proxy with basic authentication offered at once; switched off, the next request
// goes direct with nothing of the proxy left, even with http_proxy in the environment.
TEST_F(AmbienteRede, ProxyComAutenticacaoBasica) {
    Tinyproxy proxy;
    QString erroProxy;
    ASSERT_TRUE(proxy.Inicia("ana", "s3cr3t", erroProxy)) << S(erroProxy);
    struct Caso {
        const char* nome;
        QString usuario, senha;
        bool ok;
        QString erro;
    } casos[] = {
        {"senha certa", "ana", "s3cr3t", true, ""},
        {"senha errada", "ana", "errada", false, "HTTP/1.0 401 Unauthorized"},
        {"sem senha", "", "", false, "HTTP/1.0 407 Proxy Authentication Required"},
    };
    const QString url = ctx.DadosCli.PGWeb + "getStatus.php";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        distribuidor.LimpaRequisicoes();
        ctx.DadosProxy = {true, proxy.Porta(), 0, "127.0.0.1", c.usuario, c.senha};
        // Counting before the call lets the check below count only the entries this request adds.
        const qsizetype pedidosAntes = proxy.Log().count("Request (");
        QString resposta, erro;
        EXPECT_EQ(ConsultaURL(ctx, url, resposta, erro, 3000), c.ok) << S(proxy.Log());
        // Credentials go with the first request: no challenge round.
        EXPECT_EQ(proxy.Log().count("Request (") - pedidosAntes, 1);
        EXPECT_EQ(S(erro), S(c.erro));
        EXPECT_EQ(S(resposta), c.ok ? "S" : "");
        const auto chegou = distribuidor.UltimaRequisicao();
        EXPECT_EQ(chegou.has_value(), c.ok) << "a refused request must not reach the server";
        if (chegou) {
            EXPECT_TRUE(chegou->Cabecalho("Via").contains("tinyproxy")) << "did not pass through the proxy";
            EXPECT_FALSE(TemCabecalho(chegou->cabecalhos, "Proxy-Authorization"));
            EXPECT_FALSE(TemCabecalho(chegou->cabecalhos, "User-Agent"));
        }
    }

    ctx.DadosProxy.TemProxy = false; // host, port, user and password stay filled in
    ctx.DadosProxy.User = "ana";
    ctx.DadosProxy.Senha = "s3cr3t";
    // Points at the same proxy, so a request that followed the environment would arrive with a Via
    // header.
    const VariavelTemporaria ambiente("http_proxy",
                                      QByteArray("http://127.0.0.1:") + QByteArray::number(proxy.Porta()));
    distribuidor.LimpaRequisicoes();
    QString resposta, erro;
    EXPECT_TRUE(ConsultaURL(ctx, url, resposta, erro, 3000)) << S(erro);
    EXPECT_EQ(resposta, "S");
    const RequisicaoRecebida direta = Ultima();
    EXPECT_FALSE(TemCabecalho(direta.cabecalhos, "Via")) << "went through the proxy";
    EXPECT_FALSE(TemCabecalho(direta.cabecalhos, "Proxy-Authorization"));
    EXPECT_FALSE(TemCabecalho(direta.cabecalhos, "Proxy-Connection"));
}
