// The update installer as the program starts it: its own file carries the new program files,
// which replace the old ones in the program folder while the user's data stays as it was.
#include "common/InteracaoConsole.h"
#include "maintenance/AtualizarSistema.h"
#include "tests/tools/instalador/ProcessoInstalacao.h"
#include "tools/instalador/PacoteInstalador.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Converts a QString to a path through QFile::encodeName, the local file-name encoding, for the
// packer functions that take std::filesystem::path.
std::filesystem::path P(const QString& s) {
    return std::filesystem::path(QFile::encodeName(s).toStdString());
}

class InstaladorTest : public ::testing::Test {
  protected:
    // Each test starts from an old program, an old schema and the user's data inside a temporary
    // root. instalador is where the packed installer is written.
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        // Blanks in the folder, as the program's parameter line must carry them.
        programa = raiz.filePath(QStringLiteral("Pasta do Programa")) + u'/';
        ASSERT_TRUE(Grava(programa + "zuna", "zuna velho", true));
        ASSERT_TRUE(Grava(programa + "schema.sql", "esquema velho"));
        for (const auto& [nome, bytes] : DadosUsuario())
            ASSERT_TRUE(Grava(programa + nome, bytes));
        instalador = raiz.filePath(QStringLiteral("Atualizacao_ZUNA_Teste.exe"));
    }

    // The user's data, which must match byte for byte after every run, whether it succeeded or was
    // refused.
    static QList<QPair<QString, QByteArray>> DadosUsuario() {
        return {{"DADOS.DAT", "banco do usuário"},
                {"Config.dat", "configuração"},
                {"Files/Xmls/nota.xml", "<nfe/>"},
                {"PED_E1.TXT", "pedido"}};
    }

    // The installer with the files of `pasta` appended, as the packer makes it.
    void Empacota(const QString& pasta) {
        std::string erro;
        const QString zip = raiz.filePath(QStringLiteral("pacote.zip"));
        // CriaPacote zips the folder. JuntaPacote then appends that zip to the bare
        // PROGRAMA_INSTALADOR and writes the result to instalador.
        ASSERT_TRUE(CriaPacote(P(pasta), P(zip), erro)) << erro;
        ASSERT_TRUE(JuntaPacote(PROGRAMA_INSTALADOR, P(zip), P(instalador), erro)) << erro;
    }

    // The installer carrying exactly these members, as a careless or hostile packer could write.
    void EmpacotaMembros(const QList<QPair<QByteArray, QByteArray>>& membros) {
        const QString zip = raiz.filePath(QStringLiteral("hostil.zip"));
        int codigo = 0;
        // ZIP_TRUNCATE replaces any earlier archive of the same name.
        zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
        ASSERT_NE(z, nullptr);
        for (const auto& [nome, bytes] : membros) {
            // With freep 0 libzip does not own the buffer, and the bytes are read only at
            // zip_close. membros stays alive in the caller until then.
            zip_source_t* fonte = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            // Member names go in exactly as given, which is how "../fora" and "/tmp/fora" reach
            // the installer.
            ASSERT_GE(zip_file_add(z, nome.constData(), fonte, 0), 0) << nome.constData();
        }
        ASSERT_EQ(zip_close(z), 0);
        std::string erro;
        ASSERT_TRUE(JuntaPacote(PROGRAMA_INSTALADOR, P(zip), P(instalador), erro)) << erro;
    }

    // The parameter line the self-update gives the installer, split as it is split there.
    QStringList ParametrosDoPrograma() {
        InteracaoConsole ui;
        Contexto ctx(ui);
        // Only PathSistema is set, since this is the value the installer's folder argument must
        // carry.
        ctx.PathSistema = programa;
        return QProcess::splitCommand(ParametrosInstalador(ctx));
    }

    // The state after a refusal: the old program and schema are in place, nothing was written
    // outside the folder, and no leftovers remain.
    void EsperaProgramaIntacto() {
        EXPECT_EQ(Le(programa + "zuna"), "zuna velho");
        EXPECT_EQ(Le(programa + "schema.sql"), "esquema velho");
        EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("fora"))));
        EsperaSemSobras();
    }

    void EsperaSemSobras() {
        // Walks the whole root, hidden files included. Any path containing ".novo-" counts as a
        // leftover.
        for (QDirIterator it(raiz.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            EXPECT_FALSE(it.next().contains(QStringLiteral(".novo-"))) << it.filePath().toStdString();
        for (const auto& [nome, bytes] : DadosUsuario())
            EXPECT_EQ(Le(programa + nome), bytes) << nome.toStdString();
    }

    QTemporaryDir raiz;
    QString programa, instalador;
};

TEST_F(InstaladorTest, SubstituiOsArquivosDoProgramaEDeixaOsDados) {
    const QString novo = raiz.filePath(QStringLiteral("novo"));
    ASSERT_TRUE(Grava(novo + "/zuna", "zuna novo", true));
    ASSERT_TRUE(Grava(novo + "/schema.sql", "esquema novo"));
    // A member in a subfolder shows that missing folders are created.
    ASSERT_TRUE(Grava(novo + "/lib/libextra.so", "biblioteca"));
    Empacota(novo);
    // The running program keeps reading its own file while it is replaced.
    QFile emUso(programa + "zuna");
    ASSERT_TRUE(emUso.open(QIODevice::ReadOnly));

    const ResultadoProcesso r = Executa(instalador, ParametrosDoPrograma());

    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    // In silent mode a success prints nothing.
    EXPECT_TRUE(r.saida.isEmpty()) << "silent: " << r.saida.toStdString();
    EXPECT_EQ(emUso.readAll(), "zuna velho");
    EXPECT_EQ(Le(programa + "zuna"), "zuna novo");
    EXPECT_TRUE(QFileInfo(programa + "zuna").isExecutable());
    EXPECT_EQ(Le(programa + "schema.sql"), "esquema novo");
    // schema.sql must not be executable, unlike zuna: the execute bit follows each packed file.
    EXPECT_FALSE(QFileInfo(programa + "schema.sql").isExecutable());
    EXPECT_EQ(Le(programa + "lib/libextra.so"), "biblioteca");
    EsperaSemSobras();
}

struct CasoArgumentos {
    const char* nome;
    QStringList argumentos; // "%P" stands for the program folder
};

// Lets gtest print the case name rather than the raw bytes of the parameter.
void PrintTo(const CasoArgumentos& c, std::ostream* os) {
    *os << c.nome;
}

class InstaladorArgumentos : public InstaladorTest, public ::testing::WithParamInterface<CasoArgumentos> {};

// Every bad parameter line must give exit code 2 and the usage text, with nothing in the folder
// touched.
TEST_P(InstaladorArgumentos, RecusaSemTocarEmNada) {
    const QString novo = raiz.filePath(QStringLiteral("novo"));
    ASSERT_TRUE(Grava(novo + "/zuna", "zuna novo", true));
    Empacota(novo);
    QStringList args = GetParam().argumentos;
    // programa ends in '/', so "%Pnao-existe/" becomes a missing subfolder and "%Pzuna" names a
    // file instead of a folder.
    args.replaceInStrings(QStringLiteral("%P"), programa);

    const ResultadoProcesso r = Executa(instalador, args);

    EXPECT_EQ(r.codigo, 2) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("uso:"))) << r.saida.toStdString();
    EsperaProgramaIntacto();
}

// The cases cover no arguments, a missing /DIR, an empty, relative, missing or file /DIR, a
// repeated /DIR, and an unknown switch. Each case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Casos, InstaladorArgumentos,
    ::testing::Values(CasoArgumentos{"nenhum", {}}, CasoArgumentos{"so_silent", {"/Silent"}},
                      CasoArgumentos{"dir_vazio", {"/Silent", "/DIR="}},
                      CasoArgumentos{"dir_relativo", {"/Silent", "/DIR=Pasta do Programa"}},
                      CasoArgumentos{"dir_inexistente", {"/Silent", "/DIR=%Pnao-existe/"}},
                      CasoArgumentos{"dir_e_arquivo", {"/Silent", "/DIR=%Pzuna"}},
                      CasoArgumentos{"dir_repetido", {"/Silent", "/DIR=%P", "/DIR=/tmp"}},
                      CasoArgumentos{"desconhecido", {"/Silent", "/DIR=%P", "/NORESTART"}}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoPacote {
    const char* nome;
    QList<QPair<QByteArray, QByteArray>> membros; // empty: the bare installer, carrying nothing
};

void PrintTo(const CasoPacote& c, std::ostream* os) {
    *os << c.nome;
}

class InstaladorPacotes : public InstaladorTest, public ::testing::WithParamInterface<CasoPacote> {};

// Whatever comes first in the package, nothing is written when one member is not allowed.
TEST_P(InstaladorPacotes, RecusaPacoteInteiro) {
    // With no members, the bare installer is copied with no package appended.
    if (GetParam().membros.isEmpty())
        ASSERT_TRUE(QFile::copy(PROGRAMA_INSTALADOR, instalador));
    else
        EmpacotaMembros(GetParam().membros);

    const ResultadoProcesso r = Executa(instalador, ParametrosDoPrograma());

    // Exit code 1 for a bad package, as opposed to 2 for bad arguments.
    EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
    EXPECT_FALSE(r.saida.isEmpty()) << "a failure is reported even when silent";
    EsperaProgramaIntacto();
}

// Each package case leads with an allowed "zuna" member. The refusal then comes from the second
// member: user data (DADOS.DAT, config.DAT in another letter case, a file under Files/) or a path
// leaving the folder.
INSTANTIATE_TEST_SUITE_P(
    Casos, InstaladorPacotes,
    ::testing::Values(CasoPacote{"sem_pacote", {}},
                      CasoPacote{"banco", {{"zuna", "zuna novo"}, {"DADOS.DAT", "vazio"}}},
                      CasoPacote{"configuracao", {{"zuna", "zuna novo"}, {"config.DAT", "x"}}},
                      CasoPacote{"files", {{"zuna", "zuna novo"}, {"Files/Config.BCK", "x"}}},
                      CasoPacote{"fora_da_pasta", {{"zuna", "zuna novo"}, {"../fora", "x"}}},
                      CasoPacote{"absoluto", {{"zuna", "zuna novo"}, {"/tmp/fora", "x"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
