// The self-update against the distributor stand-in: an archive packed with Info-ZIP, signed with
// the signing script, downloaded, verified, unpacked and its installer started.
#include "maintenance/AtualizarSistema.h"
#include "config/Configuracao.h"
#include "maintenance/BaixarArquivo2.h"
#include "tests/maintenance/PortaManutencao.h"
#include "tests/maintenance/support/ArquivosTeste.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Turns Qt text into the std::string that gtest failure messages take.
std::string S(const QString& s) {
    return s.toStdString();
}

// How the published archive, its signature or the local public key is set up before the update
// runs. Each value drives one branch of `Prepara` and one case of the table below.
enum class Preparo {
    Assinada,
    OutraChave,
    Alterada,
    SemAssinatura,
    SemChave,
    MembroHostil,
    SemVersao,
    VersaoAntiga,   // an older signed update served again under the offered name
    MesmaVersao,    // signed for the version already installed
    ManifestoOutro, // the signed manifest of another archive
};

// One case: its printed name, its preparation, the exact error texts expected, and whether the
// installer must have started.
struct CasoAtualizacao {
    const char* nome;
    Preparo preparo;
    QStringList erros; // "%CHAVE%" stands for the public key's path
    bool instala;
};

// gtest prints a failing parameter through this, so a case shows by its name and not as raw bytes.
void PrintTo(const CasoAtualizacao& c, std::ostream* os) {
    *os << c.nome;
}

// A zip with the given members, as a hostile publisher could write it (Info-ZIP refuses "..").
bool ZipComMembros(const QString& arquivo, const QList<QPair<QByteArray, QByteArray>>& membros) {
    int erro = 0;
    // `ZIP_TRUNCATE` replaces an archive already published at that path.
    zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!za) return false;
    for (const auto& [nome, bytes] : membros) {
        // With freep 0 the buffer is neither copied nor freed. libzip reads it only at
        // `zip_close`, so `membros` must stay alive until then.
        zip_source_t* fonte = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!fonte || zip_file_add(za, nome.constData(), fonte, 0) < 0) {
            zip_source_free(fonte);
            // On a failed member the whole archive is discarded and nothing is written.
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

class AtualizarSistemaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        // The program folder name holds spaces, so the installer's /DIR argument must carry them
        // intact.
        programa = raiz.filePath(QStringLiteral("Pasta do Programa")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("Files")));
        ctx.PathSistema = programa;
        ctx.PathFiles = programa + QStringLiteral("Files/");
        ctx.ArqTmp = programa + QStringLiteral("tmp.dat");
        ctx.ArqConfig = programa + QStringLiteral("Config.dat");
        ctx.ArqConfigBCK = ctx.PathFiles + QStringLiteral("Config.BCK");
        ctx.SenhaZip = QStringLiteral("s3nh@Zip");
        ctx.DadosCli.Cod = 1234;
        ctx.DadosCli.NomeDistrib = QStringLiteral("Morvane");
        ctx.DadosCli.VersaoDown = QStringLiteral("2.0.23");
        ctx.VersaoSistema = QStringLiteral("2.0.21"); // the running program the cases below speak of
        ctx.DadosCli.DtLastImport = ctx.DadosCli.DtLastImportCompleta =
            QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));

        const QString chaves = raiz.filePath(QStringLiteral("chaves"));
        ASSERT_TRUE(QDir().mkpath(chaves));
        privada = chaves + QStringLiteral("/privada.pem");
        QString saida;
        // Makes a key pair. The private key stays under "chaves" for signing, and the public key
        // goes into the program folder as ChaveAtualizacao.pem, the path that replaces "%CHAVE%"
        // in the expected errors.
        ASSERT_TRUE(ExecutaPrograma(ASSINA_ATUALIZACAO,
                                    {"--gera-chaves", privada, programa + "ChaveAtualizacao.pem"}, &saida))
            << S(saida);

        // Port 0 lets the system choose a free port, and `UrlBase` reports the one taken.
        distribuidor = std::make_unique<Distribuidor>(
            Distribuidor::Opcoes{QStringLiteral("127.0.0.1"), 0, raiz.filePath(QStringLiteral("dados"))});
        QString erro;
        ASSERT_TRUE(distribuidor->Inicia(&erro)) << S(erro);
        ctx.DadosCli.PGDown = distribuidor->UrlBase() + QStringLiteral("morvane/");
        // The offered version 2.0.23 appears in the name as "2_0_23". This is the path the update
        // must request, as the check on the first request shows.
        publicado =
            raiz.filePath(QStringLiteral("dados/arquivos/morvane/Atualizacao_ZUNA_Morvane2_0_23.zipi"));
        QDir().mkpath(QFileInfo(publicado).absolutePath());
    }

    // The installer packed as the distributor does: Info-ZIP, with the edition's password.
    void PublicaArquivo() {
        const QString origem = raiz.filePath(QStringLiteral("origem/Atualizacao_ZUNA_Morvane.exe"));
        ASSERT_TRUE(GravaArquivo(origem, ProgramaQueAnota()));
        QString saida;
        // -j stores the file without its folders, -P encrypts it with the context's zip password,
        // and -q keeps zip quiet.
        ASSERT_TRUE(ExecutaPrograma("zip", {"-q", "-j", "-P", ctx.SenhaZip, publicado, origem}, &saida))
            << S(saida);
    }

    void Assina(const QString& chavePrivada, const QString& versao = {}) {
        QString saida;
        // The signing tool writes ".manifesto" and ".sig" beside the archive. An extra argument
        // signs for that version in place of the default.
        QStringList args{chavePrivada, publicado};
        if (!versao.isEmpty()) args << versao;
        ASSERT_TRUE(ExecutaPrograma(ASSINA_ATUALIZACAO, args, &saida)) << S(saida);
    }

    void Prepara(Preparo p) {
        if (p == Preparo::MembroHostil) {
            // Built with libzip, since Info-ZIP refuses "..". Unpacked into the program folder,
            // "../fora.exe" would resolve to the root's "fora.exe", which the test then checks is
            // absent.
            ASSERT_TRUE(ZipComMembros(publicado, {{"Atualizacao_ZUNA_Morvane.exe", ProgramaQueAnota()},
                                                  {"../fora.exe", ProgramaQueAnota()}}));
            // Signed with the right key, so the signature check passes and the failure can only
            // come from unpacking.
            return Assina(privada);
        }
        PublicaArquivo();
        switch (p) {
        case Preparo::OutraChave: {
            const QString outra = raiz.filePath(QStringLiteral("chaves/outra.pem"));
            // A second key pair whose signature is well formed but does not match the program's
            // public key.
            ASSERT_TRUE(ExecutaPrograma(ASSINA_ATUALIZACAO, {"--gera-chaves", outra, outra + ".pub"}));
            return Assina(outra);
        }
        case Preparo::Alterada: {
            Assina(privada);
            QFile f(publicado);
            ASSERT_TRUE(f.open(QIODevice::Append));
            // One byte appended after signing, so the archive no longer matches its signature.
            f.write("x");
            return;
        }
        case Preparo::SemAssinatura:
            return;
        case Preparo::SemChave:
            Assina(privada);
            // Signed correctly, but the program has no public key to check it with.
            QFile::remove(programa + QStringLiteral("ChaveAtualizacao.pem"));
            return;
        case Preparo::SemVersao:
            // With no offered version, the download name has no version suffix. Nothing is
            // published there, so the download itself fails with `TextoErroBaixarArquivo`.
            ctx.DadosCli.VersaoDown.clear();
            return Assina(privada);
        case Preparo::VersaoAntiga:
            return Assina(privada, QStringLiteral("2.0.19"));
        case Preparo::MesmaVersao:
            return Assina(privada, ctx.VersaoSistema);
        case Preparo::ManifestoOutro: {
            // A genuine manifest and signature, published for a different archive.
            const QString outro = raiz.filePath(QStringLiteral("outro/Atualizacao_ZUNA_Morvane2_0_24.zipi"));
            QDir().mkpath(QFileInfo(outro).absolutePath());
            QFile::copy(publicado, outro);
            QString saida;
            ASSERT_TRUE(ExecutaPrograma(ASSINA_ATUALIZACAO, {privada, outro}, &saida)) << S(saida);
            QFile::remove(publicado + ".manifesto");
            QFile::remove(publicado + ".sig");
            ASSERT_TRUE(QFile::copy(outro + ".manifesto", publicado + ".manifesto"));
            ASSERT_TRUE(QFile::copy(outro + ".sig", publicado + ".sig"));
            return;
        }
        default:
            // Reached only by `Preparo::Assinada`: a correct signature with the program's key.
            return Assina(privada);
        }
    }

    // Where the unpacked installer must land: in the program folder, not in the download folder.
    QString Instalador() const { return programa + QStringLiteral("Atualizacao_ZUNA_Morvane.exe"); }

    QTemporaryDir raiz;
    QString programa, privada, publicado;
    PortaManutencao ui;
    // Declared after `ui`, which it refers to. Members are built in declaration order, so `ui`
    // exists first.
    Contexto ctx{ui};
    // Declared last, so it is destroyed first and the server stops before the temporary root it
    // serves from is removed.
    std::unique_ptr<Distribuidor> distribuidor;
};

class AtualizarSistemaCasos : public AtualizarSistemaTest,
                              public ::testing::WithParamInterface<CasoAtualizacao> {};

TEST_P(AtualizarSistemaCasos, InstalaSoAAtualizacaoAssinada) {
    const CasoAtualizacao& c = GetParam();
    Prepara(c.preparo);

    AtualizarSistema(ctx);

    QStringList erros = c.erros;
    // The key's path is known only after SetUp, so it is filled into the expected texts here.
    erros.replaceInStrings(QStringLiteral("%CHAVE%"), programa + QStringLiteral("ChaveAtualizacao.pem"));
    EXPECT_EQ(ui.Textos("ERRO"), erros) << S(ui.Historico());
    const auto pedidos = distribuidor->Requisicoes();
    ASSERT_FALSE(pedidos.empty());
    // Only `SemVersao` asks for the name without the version.
    EXPECT_EQ(pedidos.front().caminho, c.preparo == Preparo::SemVersao
                                           ? QStringLiteral("/morvane/Atualizacao_ZUNA_Morvane.zipi")
                                           : QStringLiteral("/morvane/Atualizacao_ZUNA_Morvane2_0_23.zipi"));
    // However it ended, the window is back as it was.
    EXPECT_FALSE(ui.barraVisivel);
    EXPECT_FALSE(ui.cursorEspera);
    EXPECT_TRUE(ui.dicaAtual.isEmpty());
    EXPECT_FALSE(ui.avisoVisivel);
    // Nothing escaped the program folder through a ".." member.
    EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("fora.exe"))));

    // What a fresh start of the same installation reads.
    Contexto salvo{ctx};
    // Clearing `DadosCli` and reloading the configuration shows only what reached the file, not
    // what is in memory.
    salvo.DadosCli = TDadosCli{};
    CarregaConfiguracao(salvo);
    if (!c.instala) {
        EXPECT_FALSE(QFileInfo::exists(Instalador()));
        EXPECT_EQ(ui.encerramentos, 0);
        EXPECT_FALSE(ctx.Encerrando);
        EXPECT_TRUE(ctx.DadosCli.DtLastImport.isValid());
        // `Cod` reads 0 after the reload because no configuration was written; the running context
        // kept its last import date.
        EXPECT_EQ(salvo.DadosCli.Cod, 0) << "nothing saved";
        return;
    }
    const auto argumentos = ArgumentosAnotados(Instalador());
    ASSERT_TRUE(argumentos.has_value()) << "the installer did not start";
    // The installer runs silently and is pointed at the program folder, the same arguments as the
    // local command below.
    EXPECT_EQ(*argumentos, QStringList({QStringLiteral("/Silent"), QStringLiteral("/DIR=") + programa}));
    EXPECT_EQ(ui.encerramentos, 1);
    EXPECT_TRUE(ctx.Encerrando);
    EXPECT_FALSE(QFileInfo::exists(programa + QStringLiteral("Atualizacao_ZUNA_Morvane.zipi")));
    // After a successful install, neither the downloaded archive nor its signature stays in the
    // program folder.
    EXPECT_FALSE(QFileInfo::exists(programa + QStringLiteral("Atualizacao_ZUNA_Morvane.zipi.sig")));
    // Saved with both import dates cleared, so the next update fetches everything.
    EXPECT_EQ(salvo.DadosCli.Cod, 1234);
    EXPECT_FALSE(salvo.DadosCli.DtLastImportCompleta.isValid());
    // Both the saved and the in-memory import dates are cleared.
    EXPECT_FALSE(ctx.DadosCli.DtLastImport.isValid());

    // A second request while the installer runs starts nothing more.
    int selecoes = 0;
    const size_t antes = distribuidor->Requisicoes().size();
    // The selection callback still runs once. With `ctx.Encerrando` set, the request neither
    // downloads again nor asks the window to close a second time.
    btnAtualizacaoClick(ctx, [&](Contexto&) { ++selecoes; });
    EXPECT_EQ(selecoes, 1);
    EXPECT_EQ(distribuidor->Requisicoes().size(), antes);
    EXPECT_EQ(ui.encerramentos, 1);
}

// Shared by the three cases where a signature exists but does not verify. "\r" separates the title
// line from the detail.
const QString NaoConfere =
    QStringLiteral("Atualização Recusada!\rA Assinatura Digital da Atualização Não Confere.");

// The last argument names each instance after the case's `nome`, so failures read as, for example,
// "Casos/AtualizarSistemaCasos.InstalaSoAAtualizacaoAssinada/OutraChave".
INSTANTIATE_TEST_SUITE_P(
    Casos, AtualizarSistemaCasos,
    ::testing::Values(
        CasoAtualizacao{"Assinada", Preparo::Assinada, {}, true},
        CasoAtualizacao{"OutraChave", Preparo::OutraChave, {NaoConfere}, false},
        CasoAtualizacao{"AlteradaDepoisDeAssinada", Preparo::Alterada, {NaoConfere}, false},
        CasoAtualizacao{
            "SemAssinatura",
            Preparo::SemAssinatura,
            {QStringLiteral(
                "Atualização Recusada!\rAssinatura Digital da Atualização Não Encontrada no Servidor.")},
            false},
        CasoAtualizacao{
            "SemChavePublica",
            Preparo::SemChave,
            {QStringLiteral(
                "Atualização Recusada!\rChave Pública da Distribuidora Não Encontrada ou Inválida: %CHAVE%")},
            false},
        CasoAtualizacao{"MembroHostil",
                        Preparo::MembroHostil,
                        {QStringLiteral("Erro Na Descompactação. Possível Causa: Arquivo Corrompido!"),
                         QStringLiteral("Erro Ao Descompactar Arquivo!")},
                        false},
        CasoAtualizacao{"VersaoDesconhecida", Preparo::SemVersao, {TextoErroBaixarArquivo}, false},
        CasoAtualizacao{
            "VersaoAntigaReenviada",
            Preparo::VersaoAntiga,
            {QStringLiteral("Atualização Recusada!\rA Versão da Atualização (2.0.19) Não É Mais Nova "
                            "Que a Versão Instalada (2.0.21).")},
            false},
        CasoAtualizacao{
            "MesmaVersao",
            Preparo::MesmaVersao,
            {QStringLiteral("Atualização Recusada!\rA Versão da Atualização (2.0.21) Não É Mais Nova "
                            "Que a Versão Instalada (2.0.21).")},
            false},
        CasoAtualizacao{"ManifestoDeOutroArquivo", Preparo::ManifestoOutro, {NaoConfere}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AtualizarSistemaTest, ComandoLocalUsaOInstaladorDaPasta) {
    AtualizarZunaLOCAL1Click(ctx);
    // Without the installer in the folder: an error whose text is followed directly by the missing
    // path, and no shutdown.
    EXPECT_EQ(ui.Textos("ERRO"),
              QStringList{QStringLiteral("Arquivo de Atualização Não Encontrado!") + Instalador()});
    EXPECT_EQ(ui.encerramentos, 0);

    ASSERT_TRUE(GravaArquivo(Instalador(), ProgramaQueAnota()));
    // With the file in place it is started as is, without any download or unpacking.
    AtualizarZunaLOCAL1Click(ctx);
    const auto argumentos = ArgumentosAnotados(Instalador());
    ASSERT_TRUE(argumentos.has_value()) << S(ui.Historico());
    EXPECT_EQ(*argumentos, QStringList({QStringLiteral("/Silent"), QStringLiteral("/DIR=") + programa}));
    EXPECT_EQ(ui.encerramentos, 1);
    EXPECT_TRUE(distribuidor->Requisicoes().empty()) << "nothing is downloaded";
    EXPECT_FALSE(ui.barraVisivel);
    EXPECT_FALSE(ui.cursorEspera);
}

// A packaged install belongs to the system's package manager: neither command downloads or runs
// anything, both say which version an administrator must install, and the program stays as it is.
TEST_F(AtualizarSistemaTest, InstalacaoDoPacoteFicaParaOAdministrador) {
    // The archive and a local installer are both ready, so only this flag can keep either command
    // from installing.
    ctx.InstalacaoPacote = true;
    Prepara(Preparo::Assinada);
    ASSERT_TRUE(GravaArquivo(Instalador(), ProgramaQueAnota()));
    const QString aviso =
        QStringLiteral("Este ZUNA Foi Instalado Pelo Pacote do Sistema.\rO Administrador do "
                       "Computador Deve Instalar a Versão 2.0.23 do Pacote ZUNA.");

    AtualizarSistema(ctx);
    AtualizarZunaLOCAL1Click(ctx);

    // One identical warning per command. The version in it is the offered 2.0.23, not the running
    // 2.0.21.
    EXPECT_EQ(ui.Textos("AVISO"), QStringList(2, aviso));
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
    EXPECT_TRUE(distribuidor->Requisicoes().empty()) << "nothing is downloaded";
    EXPECT_EQ(ui.encerramentos, 0) << "no installer was started";
    // The import date stays as SetUp set it, unlike a real install, which clears it.
    EXPECT_EQ(ctx.DadosCli.DtLastImport, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
}

} // namespace
