// The remote-support launchers against real servers on loopback: an https folder with a
// certificate made for the test, the same folder without trusting it, and plain http.
#include "maintenance/Suporte.h"
#include "maintenance/BaixarArquivo2.h"
#include "tests/maintenance/PortaManutencao.h"
#include "tests/maintenance/support/ArquivosTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string S(const QString& s) {
    return s.toStdString();
}

class SuporteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        tls = GeraCertificado(raiz.path());
        ASSERT_TRUE(tls.has_value());
        https = std::make_unique<ServidorArquivos>(tls);
        ASSERT_TRUE(https->Ativo());
        ASSERT_TRUE(http.Ativo());
        for (const char* nome : {"AnyDesk.exe", "Supremo.exe", "teamviewer.exe"})
            https->Publica(QStringLiteral("downloads/") + nome, ProgramaQueAnota());
        UsaPasta(https->Url(QStringLiteral("downloads/")), tls->certificado);
        ctx.PathSistema = raiz.path() + QLatin1Char('/');
    }
    void TearDown() override {
        qunsetenv("ZUNA_SUPORTE_DOWNLOADS");
        qunsetenv("ZUNA_SUPORTE_CERTIFICADOS");
    }

    static void UsaPasta(const QString& pasta, const QString& certificados) {
        qputenv("ZUNA_SUPORTE_DOWNLOADS", pasta.toUtf8());
        qputenv("ZUNA_SUPORTE_CERTIFICADOS", certificados.toUtf8());
    }
    QString Local(const char* nome) const { return ctx.PathSistema + QLatin1String(nome); }

    QTemporaryDir raiz;
    std::optional<ServidorArquivos::Tls> tls;
    std::unique_ptr<ServidorArquivos> https;
    ServidorArquivos http;
    PortaManutencao ui;
    Contexto ctx{ui};
};

TEST_F(SuporteTest, BaixaNaPrimeiraVezEDepoisSoInicia) {
    ctx.IdDistribuidora = QStringLiteral("KA");
    btn4Click(ctx);
    ASSERT_TRUE(ArgumentosAnotados(Local("TeamViewer.exe")).has_value()) << S(ui.Historico());
    EXPECT_EQ(https->UltimoCaminho(), QStringLiteral("/downloads/teamviewer.exe"));
    EXPECT_EQ(ui.Textos("DICA"),
              QStringList({QStringLiteral("Atualizando Team Viewer! Aguarde..."), QStringLiteral("Concluído"),
                           QStringLiteral("Abrindo Suporte TeamViewer. Aguarde...")}));
    EXPECT_FALSE(ui.barraVisivel);
    EXPECT_FALSE(ui.cursorEspera);

    QFile::remove(Local("TeamViewer.exe.args"));
    AbrirTeamViwer1Click(ctx);
    EXPECT_TRUE(ArgumentosAnotados(Local("TeamViewer.exe")).has_value());
    EXPECT_EQ(https->Requisicoes(), 1) << "the second start downloads nothing";

    // Every other profile opens AnyDesk; a copy that is not executable is fetched again.
    ctx.IdDistribuidora = QStringLiteral("KB");
    ASSERT_TRUE(GravaArquivo(Local("AnyDesk.exe"), "meio arquivo"));
    btn4Click(ctx);
    EXPECT_TRUE(ArgumentosAnotados(Local("AnyDesk.exe")).has_value());
    EXPECT_EQ(https->UltimoCaminho(), QStringLiteral("/downloads/AnyDesk.exe"));
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
}

struct CasoOrigem {
    const char* nome;
    enum { Http, HttpsNaoConfiavel, Cortado } origem;
    QString erro; // "%URL%" stands for the address asked for
    int requisicoesHttp, requisicoesHttps;
};

void PrintTo(const CasoOrigem& c, std::ostream* os) {
    *os << c.nome;
}

class SuporteOrigens : public SuporteTest, public ::testing::WithParamInterface<CasoOrigem> {};

TEST_P(SuporteOrigens, SoGuardaProgramaInteiroDeOrigemSegura) {
    const CasoOrigem& c = GetParam();
    http.Publica(QStringLiteral("downloads/Supremo.exe"), ProgramaQueAnota());
    if (c.origem == CasoOrigem::Http) UsaPasta(http.Url(QStringLiteral("downloads/")), QString());
    if (c.origem == CasoOrigem::HttpsNaoConfiavel)
        UsaPasta(https->Url(QStringLiteral("downloads/")), QString());
    if (c.origem == CasoOrigem::Cortado)
        https->Publica(QStringLiteral("downloads/Supremo.exe"),
                       Publicacao{ConteudoTeste(200000), true, true});

    EXPECT_FALSE(BaixarSuporte(ctx, FerramentaSuporte::Supremo));

    const QString endereco =
        (c.origem == CasoOrigem::Http ? http.Url() : https->Url()) + "downloads/Supremo.exe";
    EXPECT_EQ(ui.Textos("ERRO"), QStringList{QString(c.erro).replace(QStringLiteral("%URL%"), endereco)});
    EXPECT_FALSE(QFileInfo::exists(Local("Supremo.exe")));
    EXPECT_EQ(http.Requisicoes(), c.requisicoesHttp);
    EXPECT_EQ(https->Requisicoes(), c.requisicoesHttps);
    EXPECT_TRUE(ui.dicaAtual.isEmpty());
    EXPECT_FALSE(ui.barraVisivel);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SuporteOrigens,
    ::testing::Values(
        CasoOrigem{"HttpSimples", CasoOrigem::Http,
                   QStringLiteral(
                       "Download do Suporte Recusado!\rO Endereço de Download Não É Seguro (https): %URL%"),
                   0, 0},
        // The handshake fails before any request is made.
        CasoOrigem{"CertificadoNaoConfiavel", CasoOrigem::HttpsNaoConfiavel, TextoErroBaixarArquivo, 0, 0},
        CasoOrigem{"DownloadCortado", CasoOrigem::Cortado, TextoErroBaixarArquivo, 0, 1}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(SuporteTest, AtualizarSuportesTentaOsTres) {
    for (const char* nome : {"AnyDesk.exe", "Supremo.exe", "TeamViewer.exe"})
        ASSERT_TRUE(GravaArquivo(Local(nome), "copia antiga"));
    https->Publica(QStringLiteral("downloads/Supremo.exe"), Publicacao{ConteudoTeste(1000), true, true});

    AtualizarSuporte1Click(ctx);

    EXPECT_EQ(ui.Textos("ERRO"), QStringList{TextoErroBaixarArquivo});
    EXPECT_FALSE(QFileInfo::exists(Local("Supremo.exe"))) << "a failed download leaves no copy";
    for (const char* nome : {"AnyDesk.exe", "TeamViewer.exe"}) {
        QFile f(Local(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        EXPECT_EQ(f.readAll(), ProgramaQueAnota()) << nome;
        EXPECT_TRUE(QFileInfo(f).isExecutable()) << nome;
    }
}

} // namespace
