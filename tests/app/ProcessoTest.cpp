/*
 * Tests the steps that start the process. TextosBarraStatus turns client data into status-bar
 * panel texts. CarregaValoresProcesso resets the client fields, sets the version values and reads
 * the update-mode flag from the first argument. PreparaArquivosProcesso picks the system folder,
 * creates the Files subfolders, deletes leftover temporary files and writes the distributor's .cfg
 * file. The folder comes from ZUNA_HOME when it is set, otherwise from the executable's folder; in
 * a packaged install it is a per-user folder under XDG_DATA_HOME. Temporary folders and scoped
 * environment variables keep every test's writes inside them.
 */
#include "app/BarraStatus.h"
#include "app/CicloProcesso.h"
#include "common/Contexto.h"
#include "common/Versao.h"
#include "tests/app/AmbienteTeste.h"
#include "tests/support/InteracaoRoteirizada.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Returns the text of the panel whose number matches; a placeholder for a missing panel makes the
// comparison fail visibly instead of matching an empty string.
QString TextoDoPainel(const TDadosCli& cli, int painel) {
    for (const TextoPainel& p : TextosBarraStatus(cli))
        if (p.Painel == painel) return p.Texto;
    return QStringLiteral("<sem painel>");
}

TEST(BarraStatus, PaineisMostramOsDadosDoCliente) {
    struct Caso {
        int terminal;
        const char* textoTerminal;
    };
    // The terminal number is padded to at least two digits: 7 becomes "07" and 0 becomes "00",
    // while 123 keeps all three digits.
    for (const Caso caso : {Caso{7, "07"}, Caso{123, "123"}, Caso{0, "00"}, Caso{99, "99"}}) {
        TDadosCli cli;
        cli.Cod = 4512;
        cli.NomeCli = QStringLiteral("Farmácia Boa Saúde");
        cli.NTerminal = caso.terminal;
        cli.codListaPrecos = QStringLiteral("L3");
        cli.Servidor = 2;
        EXPECT_EQ(TextoDoPainel(cli, 5), caso.textoTerminal);
        EXPECT_EQ(TextoDoPainel(cli, 1), "4512");
        EXPECT_EQ(TextoDoPainel(cli, 3), "Farmácia Boa Saúde");
        EXPECT_EQ(TextoDoPainel(cli, 6), "LP:L3");
        EXPECT_EQ(TextoDoPainel(cli, 7), "Serv2");
    }
}

TEST(Processo, SoATUALIZAREmMaiusculasComoPrimeiroArgumentoEhModoDeAtualizacao) {
    struct Caso {
        QStringList argumentos;
        bool atualizacao;
    };
    // Only an exact, case-sensitive "ATUALIZAR" in the first position turns the mode on; a
    // trailing blank or a later position does not, and arguments after it do not matter.
    const Caso casos[] = {
        {{}, false},
        {{"ATUALIZAR"}, true},
        {{"atualizar"}, false},
        {{"Atualizar"}, false},
        {{"ATUALIZAR "}, false},
        {{"X", "ATUALIZAR"}, false},
        {{"ATUALIZAR", "X"}, true},
    };
    for (const Caso& caso : casos) {
        InteracaoRoteirizada ui;
        Contexto ctx(ui);
        CarregaValoresProcesso(ctx, caso.argumentos);
        EXPECT_EQ(ctx.ModoAtualizacao, caso.atualizacao) << caso.argumentos.join(',').toStdString();
    }
}

TEST(Processo, ValoresIniciaisEFormatosBrasileiros) {
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    // These values are set before the call, and CarregaValoresProcesso must clear them back to
    // zero or empty.
    ctx.DadosCli.Cod = 77;
    ctx.DadosCli.NTerminal = 5;
    ctx.DadosCli.VersaoMin = QStringLiteral("1.0");

    CarregaValoresProcesso(ctx, {});

    EXPECT_EQ(ctx.VersaoSistema, VersaoPrograma);
    EXPECT_EQ(ctx.VersaoWS, VersaoServicosWeb);
    EXPECT_EQ(ctx.DadosCli.Cod, 0);
    EXPECT_EQ(ctx.DadosCli.NTerminal, 0);
    EXPECT_TRUE(ctx.DadosCli.VersaoMin.isEmpty());
    // The name matches the KA profile's, even though this test never sets IdDistribuidora.
    EXPECT_EQ(ctx.DadosCli.NomeDistrib, "Morvane");
    // After the call, the default QLocale must use day/month/year dates, dot grouping, comma
    // decimals and hours:minutes times.
    const QLocale local;
    EXPECT_EQ(local.toString(QDate(2023, 12, 25), QLocale::ShortFormat), "25/12/2023");
    EXPECT_EQ(local.toString(1234567.5, 'f', 2), "1.234.567,50");
    EXPECT_EQ(local.toString(QTime(8, 5, 9), QLocale::ShortFormat), "08:05");
}

TEST(Processo, PastasArquivoDaDistribuidoraETemporariosApagados) {
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    const QString raiz = programa.path() + "/";
    // Files is created first so the temporary files can be placed in it before the call.
    QDir().mkpath(raiz + "Files");
    const QStringList temporarios = {"Produtos.Dat", "Estoque.Dat", "PAR.Dat",   "CP.Dat",
                                     "Produtos.CDS", "Estoque.CDS", "Param.CDS", "CPGTO.CDS"};
    // Only some of them exist: the missing ones are not an error.
    for (const QString& nome :
         {QStringLiteral("Produtos.Dat"), QStringLiteral("CPGTO.CDS"), QStringLiteral("Outro.Dat")}) {
        QFile f(raiz + "Files/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    VariavelAmbiente home("ZUNA_HOME", programa.path());
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    CarregaValoresProcesso(ctx, {});
    // A nonzero total is set before the call so the test can see that PreparaArquivosProcesso
    // resets it.
    ctx.TotalProdutos = Currency::FromInt(10);

    // ZUNA_HOME is set, so this executable path does not exist and is never used for the folders.
    PreparaArquivosProcesso(ctx, QStringLiteral("/pasta/do/executavel"));

    EXPECT_EQ(ctx.PathSistema, raiz);
    EXPECT_EQ(ctx.PathFiles, raiz + "Files/");
    EXPECT_EQ(ctx.PathFotos, raiz + "Files/Fotos/");
    EXPECT_EQ(ctx.PathRetornos, raiz + "Files/Retornos/");
    EXPECT_EQ(ctx.PathXmls, raiz + "Files/Xmls/");
    EXPECT_EQ(ctx.ArqTmp, raiz + "tmp.dat");
    EXPECT_EQ(ctx.ArqConfig, raiz + "Config.dat");
    EXPECT_EQ(ctx.ArqConfigBCK, raiz + "Files/Config.BCK");
    // Each of the three subfolders must have been created.
    for (const QString& pasta : {ctx.PathFotos, ctx.PathRetornos, ctx.PathXmls})
        EXPECT_TRUE(QDir(pasta).exists()) << pasta.toStdString();
    EXPECT_EQ(ctx.TotalProdutos, Currency());
    for (const QString& nome : temporarios)
        EXPECT_FALSE(QFile::exists(ctx.PathFiles + nome)) << nome.toStdString();
    // Only the listed temporary names are deleted, so another .Dat file is left in place.
    EXPECT_TRUE(QFile::exists(ctx.PathFiles + "Outro.Dat"));
    // The .cfg file is named after the distributor and holds its name under CONFIG/NOME.
    QSettings ini(ctx.PathFiles + "Morvane.cfg", QSettings::IniFormat);
    EXPECT_EQ(ini.value("CONFIG/NOME").toString(), "Morvane");
    EXPECT_EQ(ui.Historico(), QString());
}

TEST(Processo, SemZUNA_HOMEAPastaEhADoExecutavel) {
    QTemporaryDir exe;
    // A null value unsets ZUNA_HOME for this scope, so the system folder falls back to the
    // executable's folder with a trailing slash.
    VariavelAmbiente home("ZUNA_HOME", QString());
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    PreparaArquivosProcesso(ctx, exe.path());
    EXPECT_EQ(ctx.PathSistema, exe.path() + "/");
    EXPECT_TRUE(QDir(exe.path() + "/Files/Xmls").exists());
}

// A packaged install: the program's folder is the system's, so each user gets a folder of their
// own under the XDG data folder, with a copy of the packaged empty database made at the first
// start and never again; ZUNA_HOME still chooses any folder.
TEST(Processo, InstalacaoDoPacoteUsaPastaDoUsuarioComOBancoVazio) {
    QTemporaryDir exe, dados, outra;
    const QString vazio = exe.path() + "/DADOS.DAT.vazio";
    {
        QFile f(vazio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("banco vazio do pacote");
    }
    // The packaged database is read-only, so the permission check below can tell the user's copy
    // apart from it.
    ASSERT_TRUE(QFile::setPermissions(vazio, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    VariavelAmbiente xdg("XDG_DATA_HOME", dados.path());
    auto conteudo = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    };
    struct Caso {
        const char* o_que;
        QString zunaHome, pasta;
        QByteArray antes, depois;
    };
    // The per-user folder is the XDG data folder, then zuna/, then the lowercased distributor
    // code.
    const QString doUsuario = dados.path() + "/zuna/ka/";
    // The rows run in order and share the same data folder: the second row writes the user's own
    // database where the first row made the copy, and checks that it is not replaced.
    const Caso casos[] = {
        {"first start", QString(), doUsuario, "<sem arquivo>", "banco vazio do pacote"},
        {"the user's database is kept", QString(), doUsuario, "pedidos do usuario", "pedidos do usuario"},
        {"ZUNA_HOME chooses the folder", outra.path(), outra.path() + "/", "<sem arquivo>",
         "banco vazio do pacote"},
    };
    for (const Caso& caso : casos) {
        VariavelAmbiente home("ZUNA_HOME", caso.zunaHome);
        // "<sem arquivo>" marks rows that start with no database in the folder; the other rows
        // write their starting content first.
        if (caso.antes != "<sem arquivo>") {
            QFile f(caso.pasta + "DADOS.DAT");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(caso.antes);
        }
        InteracaoRoteirizada ui;
        Contexto ctx(ui);
        CarregaValoresProcesso(ctx, {});
        PreparaArquivosProcesso(ctx, exe.path());
        EXPECT_EQ(ctx.PathSistema, caso.pasta) << caso.o_que;
        EXPECT_TRUE(ctx.InstalacaoPacote) << caso.o_que;
        EXPECT_EQ(conteudo(caso.pasta + "DADOS.DAT"), caso.depois) << caso.o_que;
        if (caso.antes == "<sem arquivo>") {
            // A fresh copy must get owner read and write permissions, not the read-only
            // permissions of the packaged file.
            EXPECT_EQ(QFile::permissions(caso.pasta + "DADOS.DAT"),
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
                << caso.o_que;
        }
        EXPECT_TRUE(QDir(caso.pasta + "Files/Fotos").exists()) << caso.o_que;
        // No DADOS.DAT.novo file may be left behind in the folder after the copy.
        EXPECT_FALSE(QFile::exists(caso.pasta + "DADOS.DAT.novo")) << caso.o_que;
    }
    // After all three rows, the executable's folder still holds only the packaged file.
    EXPECT_EQ(QDir(exe.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"DADOS.DAT.vazio"})
        << "nothing is written beside the program";
}

} // namespace
