// The per-user install and uninstall scripts, into a temporary program folder and a temporary
// desktop data folder, from this build.
#include "tests/tools/instalador/ProcessoInstalacao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary root holding an install prefix with a blank in it, an XDG data
// home and a HOME. Menu entries and icons therefore land inside the root.
class InstalacaoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        prefixo = raiz.filePath(QStringLiteral("Meus Programas/zuna"));
        dadosXdg = raiz.filePath(QStringLiteral("xdg"));
        // AmbienteDaBuild sets ZUNA_BUILD_DIR, which together with --sem-compilar lets the scripts
        // take this build's outputs.
        ambiente = AmbienteDaBuild();
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dadosXdg);
        ambiente.insert(QStringLiteral("HOME"), raiz.filePath(QStringLiteral("casa")));
        chave = raiz.filePath(QStringLiteral("publica.pem"));
        // The key's content is only compared byte for byte after the install.
        ASSERT_TRUE(Grava(chave, "-----BEGIN PUBLIC KEY-----\nchave\n-----END PUBLIC KEY-----\n"));
    }

    ResultadoProcesso Instala(QStringList extra = {}) {
        return Executa(Script("install"), QStringList{"--sem-compilar", "--prefix", prefixo} + extra,
                       ambiente);
    }
    ResultadoProcesso Desinstala(QStringList extra = {}) {
        return Executa(Script("uninstall"), QStringList{"--prefix", prefixo} + extra, ambiente);
    }

    QString Em(const char* nome) const { return prefixo + u'/' + QLatin1String(nome); }
    // Returns an empty string when there are zero or several matching entries, so a duplicate
    // entry fails just like a missing one.
    QString EntradaMenu() const {
        const QStringList entradas =
            QDir(dadosXdg + "/applications").entryList({QStringLiteral("zuna-*.desktop")}, QDir::Files);
        return entradas.size() == 1 ? dadosXdg + "/applications/" + entradas.first() : QString();
    }
    // A SHA-256 digest lets the binary database be compared across steps without printing it.
    QByteArray Resumo(const QString& arquivo) const {
        return QCryptographicHash::hash(Le(arquivo), QCryptographicHash::Sha256);
    }

    // The user's work beside the program: it must outlive installs and plain uninstalls.
    void TrabalhaNoPrograma() {
        ASSERT_TRUE(Grava(Em("Config.dat"), "configuração"));
        ASSERT_TRUE(Grava(Em("Files/Xmls/nota.xml"), "<nfe/>"));
    }
    // banco is the digest taken before the step whose effect is checked.
    void EsperaTrabalhoIntacto(const QByteArray& banco) {
        EXPECT_EQ(Resumo(Em("DADOS.DAT")), banco);
        EXPECT_EQ(Le(Em("Config.dat")), "configuração");
        EXPECT_EQ(Le(Em("Files/Xmls/nota.xml")), "<nfe/>");
    }

    QTemporaryDir raiz;
    QString prefixo, dadosXdg, chave;
    QProcessEnvironment ambiente;
};

TEST_F(InstalacaoTest, InstalaReinstalaEDesinstalaGuardandoOsDados) {
    ResultadoProcesso r = Instala({"--chave-atualizacao", chave});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();

    // Each installed program must be executable and identical to its build output, app/zuna or
    // tools/criabanco/zuna-criabanco.
    for (const char* programa : {"zuna", "zuna-criabanco"}) {
        EXPECT_TRUE(QFileInfo(Em(programa)).isExecutable()) << programa;
        EXPECT_EQ(
            Resumo(Em(programa)),
            Resumo(QStringLiteral(PASTA_BUILD "/") +
                   (QLatin1String(programa) == "zuna" ? "app/zuna" : "tools/criabanco/zuna-criabanco")));
    }
    EXPECT_EQ(Le(Em("schema.sql")), Le(QStringLiteral(RAIZ_PROJETO "/db/schema.sql")));
    EXPECT_EQ(Le(Em("ChaveAtualizacao.pem")), Le(chave));
    EXPECT_FALSE(QFileInfo::exists(Em("lib"))) << "every library is a system package here";
    // The install itself makes a non-empty database.
    ASSERT_GT(QFileInfo(Em("DADOS.DAT")).size(), 0);
    EXPECT_TRUE(Le(Em("DADOS.DAT")).contains("PRODUTOS")) << "made from the schema";

    const QString entrada = EntradaMenu();
    ASSERT_FALSE(entrada.isEmpty());
    // Returns what follows "key=" on the first line starting with that key, or an empty string
    // when no line does.
    const auto valor = [linhas = QString::fromUtf8(Le(entrada)).split(u'\n')](const QString& chave) {
        for (const QString& linha : linhas)
            if (linha.startsWith(chave + u'=')) return linha.mid(chave.size() + 1);
        return QString();
    };
    // Exec is quoted because the prefix contains a blank.
    EXPECT_EQ(valor("Exec"), u'"' + Em("zuna") + u'"');
    EXPECT_EQ(valor("Path"), prefixo);
    EXPECT_TRUE(valor("Name").startsWith(QStringLiteral("ZUNA - ")));
    EXPECT_EQ(valor("Type"), QStringLiteral("Application"));
    const QString icone = valor("Icon");
    EXPECT_TRUE(icone.startsWith(dadosXdg + "/icons/")) << icone.toStdString();
    EXPECT_TRUE(Le(icone).startsWith("<svg"));

    // A second install (an upgrade) keeps the database, the configuration, the files and the key.
    TrabalhaNoPrograma();
    // The digest is taken after the user's work is added, so the checks below cover both the
    // database and that work.
    const QByteArray banco = Resumo(Em("DADOS.DAT"));
    // This install passes no --chave-atualizacao, yet the key from the first install must remain.
    r = Instala();
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EsperaTrabalhoIntacto(banco);
    EXPECT_EQ(Le(Em("ChaveAtualizacao.pem")), Le(chave));

    // A plain uninstall removes the program files, the key, the menu entry and the icon, but keeps
    // the user's data.
    r = Desinstala();
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EsperaTrabalhoIntacto(banco);
    for (const char* arquivo : {"zuna", "zuna-criabanco", "schema.sql", "ChaveAtualizacao.pem"})
        EXPECT_FALSE(QFileInfo::exists(Em(arquivo))) << arquivo;
    EXPECT_FALSE(QFileInfo::exists(entrada));
    EXPECT_FALSE(QFileInfo::exists(icone));

    // Installed again over the data left behind, then removed with it.
    r = Instala();
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EsperaTrabalhoIntacto(banco);
    // --apagar-dados removes the whole prefix and the menu entry, but never the parent folder
    // "Meus Programas".
    r = Desinstala({"--apagar-dados"});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_FALSE(QFileInfo::exists(prefixo));
    EXPECT_TRUE(EntradaMenu().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(raiz.filePath(QStringLiteral("Meus Programas"))));
}

// The folder holds only a DADOS.DAT the install never made. The uninstall must exit non-zero and
// leave that file untouched.
TEST_F(InstalacaoTest, DesinstalaSoUmaInstalacao) {
    // A folder the install did not make is never emptied, however the uninstall is asked.
    ASSERT_TRUE(Grava(Em("DADOS.DAT"), "outro programa"));
    const ResultadoProcesso r = Desinstala({"--apagar-dados"});
    EXPECT_NE(r.codigo, 0);
    EXPECT_EQ(Le(Em("DADOS.DAT")), "outro programa");
}

} // namespace
