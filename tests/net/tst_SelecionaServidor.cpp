/*
 * Tests SelecionaServidor and VerificaVersaoMinima against the two servers of AmbienteServidores.
 * Prepara gives each server a getStatus.php answer or takes it down. Each case then checks how
 * many status requests each server got, the server left in DadosCli and PGWeb, the connection
 * hints and the warning box. VersaoMinima calls the version check alone and then the whole
 * selection with the same reply, checking the stored versions, the lock code and the update
 * callback.
 */
#include "net/SelecionaServidor.h"
#include "tests/net/AmbienteServidores.h"
#include "tools/distribuidor/Compressao.h"

namespace {

// Start of the single warning shown when no server is usable; the error of the last attempt, if
// any, follows "Erro:".
const QString AvisoConexao = QString::fromUtf8("Erro Tentar Conexão Com o Servidor Principal e Secundário.\r"
                                               "Verifique Sua Conexão Com a Internet!\r"
                                               "Tente Fechar o sistema e Abrir Novamente.\rErro:");
// Warning for a rejected version reply; the transport error, or nothing, follows "Erro:".
const QString AvisoVersao = QString::fromUtf8("Erro Buscar Informações de Versão Mínima.\r"
                                              "Verifique Sua Conexão Com a Internet!\r"
                                              "Tente Fechar o sistema e Abrir Novamente.\rErro:");

// A status reply with HTTP 200 and this body; vezes fills Falha's last field, and the case
// "servidor 1 na segunda" passes 1, so server 1 gets two status requests and is still chosen.
Falha Status(const QByteArray& corpo, int vezes = -1) {
    return Falha{"getStatus.php", corpo, 200, 0, {}, vezes};
}

class Selecao : public AmbienteServidores {
  protected:
    // Each server's status answer; nullopt = the server is down.
    void Prepara(const std::optional<Falha>& s1, const std::optional<Falha>& s2) {
        LimpaServidores();
        const std::pair<Distribuidor*, const std::optional<Falha>*> servidores[] = {{&servidor1, &s1},
                                                                                    {&servidor2, &s2}};
        // A present Falha is set on its server; an empty optional calls Desliga, the case of a
        // server that is down.
        for (auto [d, f] : servidores) {
            if (*f)
                d->DefineFalha(f->value());
            else
                d->Desliga();
        }
    }
    QStringList DicasStatus() const {
        // Keeps only connection hints, so the version-check hint shown after a successful
        // selection stays out of the comparison.
        return ui.Textos("DICA").filter(QString::fromUtf8("Verificando Conexão"));
    }
};

const Falha Normal{"-"}; // applies to no script: the server answers as usual

} // namespace

// Server 1 unless it is down or says "N" (asked once), then server 2; three attempts with the
// hint's dots growing when the answer is neither "S" nor "N"; the version check goes to the server
// found.
TEST_F(Selecao, EscolhaDoServidor) {
    // Falha::Segura goes in the fourth field; with it the case "resposta lenta" expects three
    // status requests to server 1 and a switch to server 2, and LiberaRespostas runs after each
    // selection.
    const Falha lento{"getStatus.php", std::nullopt, 200, Falha::Segura};
    struct Caso {
        const char* nome;
        std::optional<Falha> s1, s2;
        bool ok;
        int servidor;
        size_t status1, status2;
        // Connection hints in the order shown; an empty list skips that check.
        QStringList dicas;
    } casos[] = {
        {"servidor 1 responde", Normal, Normal, true, 1, 1, 0, {"Verificando Conexão com Servidor 1."}},
        {"servidor 1 diz N",
         Status("N"),
         Normal,
         true,
         2,
         1,
         1,
         {"Verificando Conexão com Servidor 1.", "Verificando Conexão com Servidor 2."}},
        {"S com quebra de linha",
         Status("S\r\n"),
         Normal,
         true,
         2,
         3,
         1,
         {"Verificando Conexão com Servidor 1.", "Verificando Conexão com Servidor 1..",
          "Verificando Conexão com Servidor 1...", "Verificando Conexão com Servidor 2."}},
        {"S comprimido não é lido",
         Falha{"getStatus.php", std::nullopt, 200, 0, "gzip"},
         Normal,
         true,
         2,
         3,
         1,
         {}},
        {"resposta lenta", lento, Normal, true, 2, 3, 1, {}},
        {"servidor 1 na segunda", Status("", 1), Normal, true, 1, 2, 0, {}},
        {"servidor 1 fora do ar", std::nullopt, Normal, true, 2, 0, 1, {}},
        {"os dois fora do ar", std::nullopt, std::nullopt, false, 2, 0, 0, {}},
        {"os dois dizem N", Status("N"), Status("N"), false, 2, 1, 1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(c.s1, c.s2);
        EXPECT_EQ(SelecionaServidor(ctx), c.ok) << S(ui.Historico());
        servidor1.LiberaRespostas();
        EXPECT_EQ(Recebidas(servidor1, "getStatus.php").size(), c.status1);
        EXPECT_EQ(Recebidas(servidor2, "getStatus.php").size(), c.status2);
        EXPECT_EQ(ctx.DadosCli.Servidor, c.servidor);
        if (!c.dicas.isEmpty()) {
            EXPECT_EQ(DicasStatus(), c.dicas);
        }
        // The version check must go to the server chosen, whose script URL is now PGWeb; a failed
        // selection sends no version request.
        const Distribuidor& escolhido = c.servidor == 2 ? servidor2 : servidor1;
        EXPECT_EQ(S(ctx.DadosCli.PGWeb), S(escolhido.UrlScripts()));
        EXPECT_EQ(Recebidas(escolhido, "ZUNA_getversaomin.php").size(), c.ok ? 1u : 0u);
        const QStringList avisos = ui.Textos("AVISOCONF");
        if (c.ok) {
            EXPECT_TRUE(avisos.isEmpty()) << S(ui.Historico());
            continue;
        }
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].startsWith(AvisoConexao)) << S(avisos[0]);
        // The error of server 2's last attempt: a refused connection, or none after an "N".
        EXPECT_EQ(avisos[0].size() > AvisoConexao.size(), !c.s2.has_value()) << S(avisos[0]);
    }
}

// The version reply "<min><#><down>": exactly two lines are valid; an older program locks with
// "13" and starts the self-update, whose failure leaves the version warning with no error text.
TEST_F(Selecao, VersaoMinima) {
    struct Caso {
        const char* nome;
        QByteArray resposta;
        int status;
        bool encerra; // the self-update ends the program
        // 1 accepts the running version, 0 means the minimum is newer than it, and -1 rejects the
        // reply.
        int resultado;
        // VersaoMin and VersaoDown as stored afterwards; "antiga" means the check left them alone,
        // as with a single line, where only the minimum is stored.
        QString versaoMin, versaoDown;
        QString erro; // after "Erro:" in the warning; nullptr = no warning
        bool temAviso;
    } casos[] = {
        {"igual", "2.0.21<#>2.0.23", 200, false, 1, "2.0.21", "2.0.23", "", false},
        {"menor com brancos e quebra final", " 2.0.9 <#> 2.0.23 \r\n", 200, false, 1, "2.0.9", "2.0.23", "",
         false},
        {"mais nova", "2.0.22<#>2.0.23", 200, false, 0, "2.0.22", "2.0.23", "", true},
        {"mais nova, atualização instalando", "2.0.22<#>2.0.23", 200, true, 0, "2.0.22", "2.0.23", "", false},
        {"uma linha", " 2.0.21 ", 200, false, -1, "2.0.21", "antiga", "", true},
        {"três linhas", "2.0.21<#>2.0.23<#>x", 200, false, -1, "2.0.21", "2.0.23", "", true},
        {"vazia", "", 200, false, -1, "antiga", "antiga", "", true},
        {"erro HTTP", "", 500, false, -1, "antiga", "antiga", "HTTP/1.1 500 Internal Server Error", true},
    };
    ctx.VersaoSistema = QStringLiteral("2.0.21"); // the running program the cases above speak of
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaServidores();
        ctx.SistemaBloqueado = false;
        ctx.CodigoBloqueio.clear();
        ctx.Encerrando = false;
        ctx.DadosCli.VersaoMin = ctx.DadosCli.VersaoDown = "antiga";
        int atualizacoes = 0;
        // Counts the update calls and, for the encerra case, sets Encerrando as a self-update that
        // ends the program would.
        ctx.AtualizarSistema = [&](Contexto& c2) {
            ++atualizacoes;
            EXPECT_EQ(c2.CodigoBloqueio, "13"); // locked before the update starts
            if (c.encerra) c2.Encerrando = true;
        };
        servidor1.DefineFalha(Falha{"ZUNA_getversaomin.php", c.resposta, c.status});

        // The "lixo" start shows that erro is overwritten, with empty text when no error is
        // reported.
        QString erro = "lixo";
        // " 2.0.9 " against 2.0.21 returns 1: blanks are trimmed and the parts compare as numbers,
        // 9 below 21, whereas as text "2.0.9" would sort after "2.0.21".
        EXPECT_EQ(VerificaVersaoMinima(ctx, 1, erro), c.resultado);
        EXPECT_EQ(S(erro), S(c.erro));
        EXPECT_EQ(S(ctx.DadosCli.VersaoMin), S(c.versaoMin));
        EXPECT_EQ(S(ctx.DadosCli.VersaoDown), S(c.versaoDown));
        // The self-update starts only when the result is 0.
        EXPECT_EQ(atualizacoes, c.resultado == 0 ? 1 : 0);
        EXPECT_EQ(ctx.CodigoBloqueio, c.resultado == 0 ? "13" : "");
        EXPECT_EQ(ui.Textos("DICA").filter("Verificando Vers").value(0),
                  QString::fromUtf8("Verificando Versão Mínima Servidor 1."));
        const auto reqs = Recebidas(servidor1, "ZUNA_getversaomin.php");
        ASSERT_EQ(reqs.size(), 1u);
        EXPECT_EQ(reqs[0].corpo, "cnpj=99888777000166");
        EXPECT_EQ(S(reqs[0].Cabecalho("Content-Type")), "application/x-www-form-urlencoded");

        // The same reply through the whole selection, for its warning box.
        ctx.SistemaBloqueado = false;
        ctx.CodigoBloqueio.clear();
        ctx.Encerrando = false;
        ui.mensagens.clear();
        servidor1.DefineFalha(Falha{"ZUNA_getversaomin.php", c.resposta, c.status});
        EXPECT_EQ(SelecionaServidor(ctx), c.resultado == 1);
        // Result 0 with Encerrando set shows no warning; every other refusal shows AvisoVersao
        // followed by the HTTP status line or by nothing.
        EXPECT_EQ(ui.Textos("AVISOCONF"), c.temAviso ? QStringList{AvisoVersao + c.erro} : QStringList{});
    }
}
