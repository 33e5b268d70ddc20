// The engine's lock folder: the user's own, whoever made the guessable name first.
#include "db/PastaTravas.h"
#include "tests/app/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Creates the folder with any missing parents, then sets its mode. A failed ASSERT here leaves
// only this helper, so the test goes on.
void CriaPasta(const QString& pasta, int modo) {
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::Permissions(modo)));
}

// Qt's permission bits: 0x7000 owner, 0x0070 group, 0x0007 others.
constexpr int Privada = 0x7700;
// Read, write and enter for group and others too, so any user could place things inside; the case
// built with it expects the code to go elsewhere ("outra").
constexpr int Aberta = 0x7777;

} // namespace

// Each case gets its own TMPDIR, an optional private runtime folder, and something already at the
// guessable name. The expected place "em" then picks which path checks apply.
TEST(PastaTravas, SoAPastaPrivadaDoUsuario) {
    struct Caso {
        const char* nome;
        std::function<void(const QString& temp, const QString& fixa)> prepara;
        bool runtime;   // XDG_RUNTIME_DIR is a private folder
        const char* em; // "runtime", "fixa" or "outra"
    };
    const Caso casos[] = {
        {"runtime", {}, true, "runtime"},
        {"sem runtime: nome fixo criado", {}, false, "fixa"},
        {"nome fixo ja nosso", [](const QString&, const QString& f) { CriaPasta(f, Privada); }, false,
         "fixa"},
        {"nome fixo e um arquivo",
         [](const QString&, const QString& f) {
             // Opening for writing leaves an empty regular file at the guessable name, so a
             // non-folder takes it.
             QFile a(f);
             ASSERT_TRUE(a.open(QIODevice::WriteOnly));
         },
         false, "outra"},
        {"nome fixo aberto a todos", [](const QString&, const QString& f) { CriaPasta(f, Aberta); }, false,
         "outra"},
        {"nome fixo e um link para pasta privada",
         [](const QString& t, const QString& f) {
             // The link goes to a folder that is private and the user's own, yet the case expects
             // "outra": a link at the fixed name is not taken.
             CriaPasta(t + "/alvo", Privada);
             ASSERT_TRUE(QFile::link(t + "/alvo", f));
         },
         false, "outra"},
        {"nome fixo de outro usuario",
         [](const QString&, const QString& f) {
             CriaPasta(f, Privada);
             // Only root can hand the folder to another uid. Without root it stays the user's own,
             // so the expected place turns to "fixa".
             if (getuid() == 0) {
                 ASSERT_EQ(chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
             }
         },
         false, getuid() == 0 ? "outra" : "fixa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Fresh folders for every case, so nothing one case creates is seen by the next.
        QTemporaryDir temp, runtime;
        // The runtime folder gets mode 0x7700 explicitly, owner only, so that its own mode cannot
        // decide the "runtime" case.
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::Permissions(Privada)));
        const VariavelAmbiente tmpdir("TMPDIR", temp.path());
        const VariavelAmbiente xdg("XDG_RUNTIME_DIR", c.runtime ? runtime.path() : QString());
        // The guessable name is TMPDIR plus "/zuna-firebird-" and the uid; for uid 1000 that is
        // "<temp>/zuna-firebird-1000".
        const QString fixa = temp.path() + QStringLiteral("/zuna-firebird-%1").arg(getuid());
        if (c.prepara) c.prepara(temp.path(), fixa);

        QString erro;
        const QString pasta = PastaTravasFirebird(erro);
        EXPECT_EQ(erro, QString());
        // Whichever place is chosen, it must pass the same privacy check; the path goes into the
        // failure text.
        EXPECT_TRUE(PastaPrivadaDoUsuario(pasta)) << pasta.toStdString();
        const std::string em = c.em;
        if (em == "runtime") {
            EXPECT_EQ(pasta, runtime.path() + "/zuna-firebird");
        }
        if (em == "fixa") {
            EXPECT_EQ(pasta, fixa);
        }
        if (em == "outra") {
            // The fallback is a new name that starts with the fixed name and "-", made directly
            // inside TMPDIR and not deeper.
            EXPECT_TRUE(pasta.startsWith(fixa + "-")) << pasta.toStdString();
            EXPECT_EQ(QFileInfo(pasta).dir().path(), temp.path());
        }
    }
}

TEST(PastaTravas, SemPastaPossivelDizPorque) {
    QTemporaryDir temp;
    QFile arquivo(temp.filePath("arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // With no runtime folder, TMPDIR is the only place left to try.
    const VariavelAmbiente xdg("XDG_RUNTIME_DIR", QString());
    // A temporary folder that does not exist, and a file where it should be.
    for (const QString& tmp : {temp.filePath("nao-existe"), temp.filePath("arquivo")}) {
        SCOPED_TRACE(tmp.toStdString());
        const VariavelAmbiente tmpdir("TMPDIR", tmp);
        QString erro;
        // When nothing can be created, the result is an empty path and the reason is in erro.
        EXPECT_EQ(PastaTravasFirebird(erro), QString());
        EXPECT_TRUE(
            erro.startsWith("Não foi possível criar uma pasta privada para as travas do banco de dados"))
            << erro.toStdString();
    }
}
