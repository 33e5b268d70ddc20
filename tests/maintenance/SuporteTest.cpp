// The remote-support launchers against real servers on loopback: an https folder with a
// certificate made for the test, the same folder without trusting it, and plain http; tools
// installed on the system are stand-ins put on the PATH.
#include "maintenance/Suporte.h"
#include "maintenance/BaixarArquivo2.h"
#include "tests/maintenance/PortaManutencao.h"
#include "tests/maintenance/support/ArquivosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Turns a QString into std::string so gtest can stream it after a failed check.
std::string S(const QString& s) {
    return s.toStdString();
}

// Each test gets its own temporary root. The root holds a generated certificate, an https server
// that publishes both AppImages under downloads/, and an http server that publishes nothing until
// a test does. PathSistema points at the root, and PATH is narrowed so that only tools a test
// installs are found.
class SuporteTest : public ::testing::Test {
  protected:
    // The certificate must exist before the https server is built, because its constructor loads
    // the PEM files. The environment is set before any launcher runs, because the launchers read
    // it.
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        tls = GeraCertificado(raiz.path());
        ASSERT_TRUE(tls.has_value());
        https = std::make_unique<ServidorArquivos>(tls);
        ASSERT_TRUE(https->Ativo());
        ASSERT_TRUE(http.Ativo());
        // Both remote names serve ProgramaQueAnota. When a downloaded copy is run, it writes its
        // arguments to its path + ".args", and the tests wait for that file.
        for (const char* nome : {"AnyDesk-x86_64.AppImage", "TeamViewer-x86_64.AppImage"})
            https->Publica(QStringLiteral("downloads/") + nome, ProgramaQueAnota());
        UsaPasta(https->Url(QStringLiteral("downloads/")), tls->certificado);
        // The trailing slash is needed because Local appends the name directly. For example, a
        // root of "/tmp/r" gives "/tmp/r/TeamViewer.AppImage".
        ctx.PathSistema = raiz.path() + QLatin1Char('/');
        // Nothing installed but what a test puts in its own folder.
        ASSERT_TRUE(QDir().mkpath(Instalados()));
        // The test's bin folder comes first. /usr/bin and /bin stay so that the mv in
        // ProgramaQueAnota still resolves. A tool in any other folder is not found.
        qputenv("PATH", (Instalados() + QStringLiteral(":/usr/bin:/bin")).toUtf8());
    }
    // PATH goes back to the value captured when the fixture was constructed. The two support
    // variables are removed so that a later test cannot inherit them.
    void TearDown() override {
        qunsetenv("ZUNA_SUPORTE_DOWNLOADS");
        qunsetenv("ZUNA_SUPORTE_CERTIFICADOS");
        qputenv("PATH", path);
    }

    // An empty certificados still sets the variable, with an empty value. SuporteOrigens relies on
    // this so that the https server's own certificate is not trusted.
    static void UsaPasta(const QString& pasta, const QString& certificados) {
        qputenv("ZUNA_SUPORTE_DOWNLOADS", pasta.toUtf8());
        qputenv("ZUNA_SUPORTE_CERTIFICADOS", certificados.toUtf8());
    }
    QString Local(const char* nome) const { return ctx.PathSistema + QLatin1String(nome); }
    QString Instalados() const { return raiz.path() + QStringLiteral("/bin"); }
    // Writes ProgramaQueAnota under the given name in the PATH folder and adds owner execute, so a
    // lookup on PATH finds it as an installed tool. It uses EXPECT, because ASSERT cannot be used
    // in a function that returns a value. It returns the full path for ArgumentosAnotados.
    QString Instala(const char* nome) const {
        const QString programa = Instalados() + u'/' + QLatin1String(nome);
        EXPECT_TRUE(GravaArquivo(programa, ProgramaQueAnota()));
        EXPECT_TRUE(QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner));
        return programa;
    }

    // Captured at construction, before SetUp overwrites PATH.
    const QByteArray path = qgetenv("PATH");

    // Members are destroyed in reverse order, so both servers stop before the temporary root and
    // its certificate are removed.
    QTemporaryDir raiz;
    std::optional<ServidorArquivos::Tls> tls;
    std::unique_ptr<ServidorArquivos> https;
    ServidorArquivos http;
    PortaManutencao ui;
    // ui must be declared before ctx, because ctx is initialised with a reference to it.
    Contexto ctx{ui};
};

TEST_F(SuporteTest, BaixaNaPrimeiraVezEDepoisSoInicia) {
    ctx.IdDistribuidora = QStringLiteral("KA");
    btn4Click(ctx);
    // This is an ASSERT because ArgumentosAnotados waits up to 20 s. If the first start never
    // happened, the checks that follow would mean nothing.
    ASSERT_TRUE(ArgumentosAnotados(Local("TeamViewer.AppImage")).has_value()) << S(ui.Historico());
    // The local name TeamViewer.AppImage is fetched from the remote name
    // TeamViewer-x86_64.AppImage.
    EXPECT_EQ(https->UltimoCaminho(), QStringLiteral("/downloads/TeamViewer-x86_64.AppImage"));
    EXPECT_EQ(ui.Textos("DICA"),
              QStringList({QStringLiteral("Atualizando Team Viewer! Aguarde..."), QStringLiteral("Concluído"),
                           QStringLiteral("Abrindo Suporte TeamViewer. Aguarde...")}));
    EXPECT_FALSE(ui.barraVisivel);
    EXPECT_FALSE(ui.cursorEspera);

    // Removing the note means the next wait sees only the second start, not the first.
    QFile::remove(Local("TeamViewer.AppImage.args"));
    AbrirTeamViwer1Click(ctx);
    EXPECT_TRUE(ArgumentosAnotados(Local("TeamViewer.AppImage")).has_value());
    EXPECT_EQ(https->Requisicoes(), 1) << "the second start downloads nothing";

    // Every other profile opens AnyDesk; a copy that is not executable is fetched again.
    ctx.IdDistribuidora = QStringLiteral("KB");
    // The partial content is written without execute permission. That is what makes this copy
    // count as unusable and get downloaded again.
    ASSERT_TRUE(GravaArquivo(Local("AnyDesk.AppImage"), "meio arquivo"));
    btn4Click(ctx);
    EXPECT_TRUE(ArgumentosAnotados(Local("AnyDesk.AppImage")).has_value());
    EXPECT_EQ(https->UltimoCaminho(), QStringLiteral("/downloads/AnyDesk-x86_64.AppImage"));
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
}

// The copy the system installed (and keeps up to date) is started as it is, before any download,
// even when a downloaded copy is there too.
TEST_F(SuporteTest, FerramentaInstaladaNoSistemaVemPrimeiro) {
    const QString anyDesk = Instala("anydesk");
    const QString teamViewer = Instala("teamviewer");
    // A downloaded TeamViewer copy that is valid and executable is present. The missing .args file
    // checked below proves it was not the one started.
    ASSERT_TRUE(GravaArquivo(Local("TeamViewer.AppImage"), ProgramaQueAnota()));
    ASSERT_TRUE(QFile::setPermissions(Local("TeamViewer.AppImage"), QFile::ReadOwner | QFile::ExeOwner));

    AbrirAnyDeskClick(ctx);
    EXPECT_TRUE(ArgumentosAnotados(anyDesk).has_value()) << S(ui.Historico());
    AbrirTeamViwer1Click(ctx);
    EXPECT_TRUE(ArgumentosAnotados(teamViewer).has_value()) << S(ui.Historico());

    // Zero requests proves that neither tool was downloaded.
    EXPECT_EQ(https->Requisicoes(), 0);
    EXPECT_FALSE(QFileInfo::exists(Local("AnyDesk.AppImage")));
    EXPECT_FALSE(QFileInfo::exists(Local("TeamViewer.AppImage.args")));
    EXPECT_EQ(ui.Textos("DICA"), QStringList({QStringLiteral("Abrindo Suporte. Aguarde..."),
                                              QStringLiteral("Abrindo Suporte TeamViewer. Aguarde...")}));
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
}

TEST_F(SuporteTest, SupremoSemVersaoLinuxSugereOsOutros) {
    AbrirSupremo1Click(ctx);
    EXPECT_EQ(
        ui.Textos("AVISO"),
        QStringList{QStringLiteral("O Supremo Não Tem Versão Para Linux!\rUse o AnyDesk ou o TeamViewer.")});
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
    EXPECT_TRUE(ui.Textos("DICA").isEmpty()) << S(ui.Historico());
    EXPECT_EQ(https->Requisicoes(), 0);
}

// The Linux build's name in the support folder is a setting; a name that would leave the folder
// is refused before any request.
TEST_F(SuporteTest, NomeRemotoDaVersaoLinuxVemDoAjuste) {
    // Only a bare file name is accepted. A parent reference, a subfolder or a query character is
    // refused.
    struct Caso {
        QString nome;
        bool aceito;
    };
    const Caso casos[] = {{QStringLiteral("anydesk_6.3.2-1_x86_64.AppImage"), true},
                          {QStringLiteral("../AnyDesk"), false},
                          {QStringLiteral("sub/AnyDesk"), false},
                          {QStringLiteral("AnyDesk?x=1"), false}};
    for (const Caso& c : casos) {
        // Messages are cleared so that each case's ERRO list holds only its own message.
        ui.mensagens.clear();
        // The previous case's copy is removed so that isExecutable reflects this case alone.
        QFile::remove(Local("AnyDesk.AppImage"));
        // Even a refused name is published. A refusal therefore comes from the name check, not
        // from a 404.
        https->Publica(QStringLiteral("downloads/") + c.nome, ProgramaQueAnota());
        qputenv("ZUNA_SUPORTE_ANYDESK", c.nome.toUtf8());
        // Counting before the call isolates this case's requests. An accepted name costs exactly 1
        // and a refused one costs 0.
        const int antes = https->Requisicoes();
        EXPECT_EQ(BaixarSuporte(ctx, FerramentaSuporte::AnyDesk), c.aceito) << S(c.nome);
        EXPECT_EQ(https->Requisicoes() - antes, c.aceito ? 1 : 0) << S(c.nome);
        EXPECT_EQ(QFileInfo(Local("AnyDesk.AppImage")).isExecutable(), c.aceito) << S(c.nome);
        if (!c.aceito) {
            EXPECT_EQ(
                ui.Textos("ERRO"),
                QStringList{QStringLiteral("Download do Suporte Recusado!\rNome de Arquivo Inválido: ") +
                            c.nome});
        }
    }
    // The variable is removed here because TearDown does not clear it. Failed EXPECTs do not stop
    // the loop, so this line always runs.
    qunsetenv("ZUNA_SUPORTE_ANYDESK");
}

// One origin case. erro is the exact expected ERRO text, and requisicoesHttp and requisicoesHttps
// are the request counts each server must end with.
struct CasoOrigem {
    const char* nome;
    enum { Http, HttpsNaoConfiavel, Cortado } origem;
    QString erro; // "%URL%" stands for the address asked for
    int requisicoesHttp, requisicoesHttps;
};

// Lets gtest print a parameter by its name rather than its raw bytes.
void PrintTo(const CasoOrigem& c, std::ostream* os) {
    *os << c.nome;
}

class SuporteOrigens : public SuporteTest, public ::testing::WithParamInterface<CasoOrigem> {};

TEST_P(SuporteOrigens, SoGuardaProgramaInteiroDeOrigemSegura) {
    const CasoOrigem& c = GetParam();
    // The http server publishes the file in every case, so HttpSimples is refused for its scheme
    // rather than for a 404. Its zero request count shows the refusal comes before any connection.
    http.Publica(QStringLiteral("downloads/AnyDesk-x86_64.AppImage"), ProgramaQueAnota());
    if (c.origem == CasoOrigem::Http) UsaPasta(http.Url(QStringLiteral("downloads/")), QString());
    if (c.origem == CasoOrigem::HttpsNaoConfiavel)
        UsaPasta(https->Url(QStringLiteral("downloads/")), QString());
    // The length is announced as 200000 bytes, but only 100000 are sent before the connection
    // drops, so the download ends short.
    if (c.origem == CasoOrigem::Cortado)
        https->Publica(QStringLiteral("downloads/AnyDesk-x86_64.AppImage"),
                       Publicacao{ConteudoTeste(200000), true, true});

    EXPECT_FALSE(BaixarSuporte(ctx, FerramentaSuporte::AnyDesk));

    const QString endereco =
        (c.origem == CasoOrigem::Http ? http.Url() : https->Url()) + "downloads/AnyDesk-x86_64.AppImage";
    // The copy is needed because replace changes its string in place and c is const.
    EXPECT_EQ(ui.Textos("ERRO"), QStringList{QString(c.erro).replace(QStringLiteral("%URL%"), endereco)});
    EXPECT_FALSE(QFileInfo::exists(Local("AnyDesk.AppImage")));
    EXPECT_EQ(http.Requisicoes(), c.requisicoesHttp);
    EXPECT_EQ(https->Requisicoes(), c.requisicoesHttps);
    EXPECT_TRUE(ui.dicaAtual.isEmpty());
    EXPECT_FALSE(ui.barraVisivel);
}

// The name generator uses nome, so the cases are reported as
// Casos/SuporteOrigens.SoGuardaProgramaInteiroDeOrigemSegura/HttpSimples and so on.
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

// Supremo has no Linux build to fetch; a failed download does not stop the next one.
TEST_F(SuporteTest, AtualizarSuportesTentaOsQueTemVersaoLinux) {
    // Both old copies are written without execute permission and with content that differs from
    // what the server serves.
    for (const char* nome : {"AnyDesk.AppImage", "TeamViewer.AppImage"})
        ASSERT_TRUE(GravaArquivo(Local(nome), "copia antiga"));
    // AnyDesk announces 1000 bytes, sends 500 and drops the connection. TeamViewer is still served
    // whole.
    https->Publica(QStringLiteral("downloads/AnyDesk-x86_64.AppImage"),
                   Publicacao{ConteudoTeste(1000), true, true});

    AtualizarSuporte1Click(ctx);

    // Exactly one error, from AnyDesk. TeamViewer's update still ran after it.
    EXPECT_EQ(ui.Textos("ERRO"), QStringList{TextoErroBaixarArquivo});
    EXPECT_TRUE(ui.Textos("AVISO").isEmpty()) << S(ui.Historico());
    EXPECT_FALSE(QFileInfo::exists(Local("AnyDesk.AppImage"))) << "a failed download leaves no copy";
    // TeamViewer's old copy was replaced by the full served program and made executable.
    QFile f(Local("TeamViewer.AppImage"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ProgramaQueAnota());
    EXPECT_TRUE(QFileInfo(f).isExecutable());
    // One request for each tool with a Linux build. The count shows Supremo was not requested.
    EXPECT_EQ(https->Requisicoes(), 2);
}

} // namespace
