// The whole self-update with the real pieces: an archive made by scripts/empacota-atualizacao
// from this build, served by the distributor stand-in, downloaded, verified and unpacked by the
// program, whose installer then puts this build's files into the program folder.
#include "app/DadosDistribuidora.h"
#include "app/Edicao.h"
#include "maintenance/AtualizarSistema.h"
#include "tests/maintenance/PortaManutencao.h"
#include "tests/tools/instalador/ProcessoInstalacao.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(AtualizacaoTest, ArquivoEmpacotadoEAssinadoAtualizaOPrograma) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    // The folder name has a blank, which the hand-off to the installer must carry intact.
    const QString programa = raiz.filePath(QStringLiteral("Pasta do Programa")) + u'/';
    // An old program, a user database and an XML. The last two must survive the update unchanged.
    ASSERT_TRUE(Grava(programa + "zuna", "zuna velho", true));
    ASSERT_TRUE(Grava(programa + "DADOS.DAT", "banco do usuário"));
    ASSERT_TRUE(Grava(programa + "Files/Xmls/nota.xml", "<nfe/>"));

    PortaManutencao ui;
    Contexto ctx{ui};
    DefineEdicao(ctx, IdDistribuidoraEdicao());
    // These calls fill the context from which NomeDistrib is read below to build the archive name.
    CarregaDadosDistribuidora(ctx);
    ctx.PathSistema = programa;
    ctx.PathFiles = programa + QStringLiteral("Files/");
    ctx.ArqTmp = programa + QStringLiteral("tmp.dat");
    ctx.ArqConfig = programa + QStringLiteral("Config.dat");
    ctx.ArqConfigBCK = ctx.PathFiles + QStringLiteral("Config.BCK");
    // VersaoDown matches the --versao given to the packer. The archive name carries it with
    // underscores, as in 2_0_23.
    ctx.DadosCli.VersaoDown = QStringLiteral("2.0.23");

    const QString privada = raiz.filePath(QStringLiteral("privada.pem"));
    // The public key is written into the program folder as ChaveAtualizacao.pem and must still be
    // there after the update.
    ResultadoProcesso r =
        Executa(Script("assina-atualizacao"), {"--gera-chaves", privada, programa + "ChaveAtualizacao.pem"});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QString publicados = raiz.filePath(QStringLiteral("dados/arquivos/downloads"));
    r = Executa(Script("empacota-atualizacao"),
                {"--chave-privada", privada, "--saida", publicados, "--versao", "2.0.23", "--sem-compilar"},
                AmbienteDaBuild());
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QString nome = QStringLiteral("Atualizacao_ZUNA_") + ctx.DadosCli.NomeDistrib;
    EXPECT_TRUE(QFileInfo::exists(publicados + u'/' + nome + "2_0_23.zipi.sig"));
    EXPECT_TRUE(QFileInfo::exists(publicados + u'/' + nome + "2_0_23.zipi.manifesto"));

    // Port 0 lets the system pick a free port, and UrlBase reports it. The downloads URL maps onto
    // dados/arquivos/downloads, where the packer wrote.
    Distribuidor distribuidor(Distribuidor::Opcoes{QStringLiteral("127.0.0.1"), 0, raiz.filePath("dados")});
    QString erro;
    ASSERT_TRUE(distribuidor.Inicia(&erro)) << erro.toStdString();
    ctx.DadosCli.PGDown = distribuidor.UrlBase() + QStringLiteral("downloads/");

    AtualizarSistema(ctx);

    ASSERT_TRUE(ui.Textos("ERRO").isEmpty()) << ui.Historico().toStdString();
    // The program must ask to end exactly once, which frees its files for the installer.
    EXPECT_EQ(ui.encerramentos, 1);
    const QList<QPair<QString, QString>> instalados{
        {"zuna", PASTA_BUILD "/app/zuna"},
        {"zuna-criabanco", PASTA_BUILD "/tools/criabanco/zuna-criabanco"},
        {"schema.sql", RAIZ_PROJETO "/db/schema.sql"}};
    // Polls for up to 120000 ms. Success needs every listed file to be byte-equal to its build or
    // project source, and ArquivosPrograma.lst to exist.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& [arquivo, origem] : instalados)
                if (Le(programa + arquivo) != Le(origem)) return false;
            return QFileInfo::exists(programa + "ArquivosPrograma.lst");
        },
        120000))
        << "the installer did not put this build in place";
    EXPECT_TRUE(QFileInfo(programa + "zuna").isExecutable());
    EXPECT_EQ(Le(programa + "DADOS.DAT"), "banco do usuário");
    EXPECT_EQ(Le(programa + "Files/Xmls/nota.xml"), "<nfe/>");
    EXPECT_TRUE(QFileInfo::exists(programa + "ChaveAtualizacao.pem"));
}

} // namespace
