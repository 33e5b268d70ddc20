/*
 * Tests the desktop services: opening an address, and starting a program or opening a document
 * with the right working folder and arguments. They also cover the errors reported when a start
 * fails, the file date and size helpers, the computer name, and writing typed registry-style
 * values into QSettings. Scripts named like the programs go first in PATH and log their calls.
 * Because the programs run detached, the tests poll that log until the expected number of lines
 * arrives.
 */
#include "common/Servicos.h"
#include "tests/support/InteracaoRoteirizada.h"

#include "tests/common/ImprimeQt.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A folder at the front of PATH with a stand-in for the desktop opener, and a helper
// program; both append their working folder and arguments to a log.
class ServicosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        log = dir.filePath(u"chamadas.log"_qs);
        CriaScript(u"xdg-open"_qs);
        CriaScript(u"programa"_qs);
        pathOriginal = qgetenv("PATH");
        // Putting the folder first makes these scripts win the PATH lookup; TearDown puts the old
        // PATH back.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + pathOriginal);
    }
    void TearDown() override { qputenv("PATH", pathOriginal); }

    void CriaScript(const QString& nome) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each log line holds the working folder, the program name, and then each argument, all
        // separated by '|'.
        f.write("#!/bin/sh\n{ printf '%s|" + nome.toUtf8() +
                "' \"$PWD\"; for a in \"$@\"; do printf '|%s' \"$a\"; done;"
                " echo; } >> '" +
                QFile::encodeName(log) + "'\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Waits for the log to have `n` lines; the programs run detached.
    QStringList Chamadas(int n) {
        // Checks every 5 ms for up to 10 s and returns whatever it read, so a shortfall fails the
        // size check instead of hanging.
        QDeadlineTimer prazo(10000);
        QStringList linhas;
        while (!prazo.hasExpired()) {
            QFile f(log);
            if (f.open(QIODevice::ReadOnly)) {
                linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
                if (linhas.size() >= n) break;
            }
            QThread::msleep(5);
        }
        return linhas;
    }

    QTemporaryDir dir;
    QString log;
    QByteArray pathOriginal;
};

TEST_F(ServicosTest, AbreEnderecoAddsTheSchemeOnlyWhenAskedAndMissing) {
    AbreEndereco(u"www.exemplo.com.br"_qs, true);
    AbreEndereco(u"HTTPS://Seguro.com"_qs, true);
    AbreEndereco(u"www.sem.com"_qs, false);
    // This address must reach the opener as one argument, with its spaces and shell characters
    // unchanged and only the scheme added.
    AbreEndereco(u"x.com/a b;$(rm -rf /)"_qs, true);
    const QStringList linhas = Chamadas(4);
    ASSERT_EQ(linhas.size(), 4);
    QStringList argumentos;
    for (const QString& l : linhas)
        argumentos << l.section(u'|', 2);
    argumentos.sort();
    EXPECT_EQ(argumentos, (QStringList{u"HTTPS://Seguro.com"_qs, u"http://www.exemplo.com.br"_qs,
                                       u"http://x.com/a b;$(rm -rf /)"_qs, u"www.sem.com"_qs}));
}

TEST_F(ServicosTest, ExecutaArquivoStartsProgramsAndOpensDocuments) {
    InteracaoRoteirizada ui;
    QString erro = u"antigo"_qs;
    const QString sub = dir.filePath(u"sub dir"_qs);
    ASSERT_TRUE(QDir().mkpath(sub));
    ASSERT_TRUE(QFile::copy(dir.filePath(u"programa"_qs), sub + u"/programa"_qs));
    // The quoted part of the parameters becomes one argument, with its quotes removed and its
    // space kept; the working folder is the program's own folder, even with a space in its name.
    EXPECT_TRUE(ExecutaArquivo(sub + u"/programa"_qs, u"/Silent \"/DIR=C:\\Meu Zuna\""_qs, erro, true, &ui));
    EXPECT_EQ(erro, QString());
    ASSERT_EQ(Chamadas(1).size(), 1);

    QFile doc(dir.filePath(u"nota.xml"_qs));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    // A document and a folder are both passed as paths to xdg-open, which runs in the folder that
    // contains them.
    EXPECT_TRUE(ExecutaArquivo(doc.fileName(), QString(), erro, true, &ui));
    EXPECT_TRUE(ExecutaArquivo(sub, QString(), erro, true, &ui));
    QStringList linhas = Chamadas(3);
    ASSERT_EQ(linhas.size(), 3);
    QStringList esperadas = {
        QDir(dir.path()).canonicalPath() + u"|xdg-open|"_qs + doc.fileName(),
        QDir(dir.path()).canonicalPath() + u"|xdg-open|"_qs + sub,
        QDir(sub).canonicalPath() + u"|programa|/Silent|/DIR=C:\\Meu Zuna"_qs,
    };
    linhas.sort();
    esperadas.sort();
    EXPECT_EQ(linhas, esperadas);
    EXPECT_TRUE(ui.mensagens.empty()) << ui.Historico().toStdString();
}

// A file this process holds open (as the database engine holds DADOS.DAT, without
// close-on-exec) does not stay open in the program it starts.
TEST_F(ServicosTest, ProgramStartedDoesNotInheritOpenFiles) {
    const QByteArray banco = QFile::encodeName(dir.filePath(u"DADOS.DAT"_qs));
    // Plain open sets no close-on-exec flag, so only the service itself can keep the started
    // program from inheriting this descriptor.
    const int fd = ::open(banco.constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    QFile f(dir.filePath(u"lista-fd"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script lists its open descriptors from /proc into a temporary name and then renames it,
    // so the test never reads a half-written list.
    f.write("#!/bin/sh\nfor d in /proc/$$/fd/*; do readlink \"$d\"; done > '" +
            QFile::encodeName(dir.filePath(u"herdados.txt"_qs)) + ".tmp'\nmv '" +
            QFile::encodeName(dir.filePath(u"herdados.txt"_qs)) + ".tmp' '" +
            QFile::encodeName(dir.filePath(u"herdados.txt"_qs)) + "'\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString erro;
    EXPECT_TRUE(ExecutaArquivo(f.fileName(), QString(), erro, false, nullptr));
    QFile herdados(dir.filePath(u"herdados.txt"_qs));
    QDeadlineTimer prazo(10000);
    while (!herdados.exists() && !prazo.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(herdados.open(QIODevice::ReadOnly));
    EXPECT_FALSE(herdados.readAll().contains("DADOS.DAT"));
    ::close(fd);
}

TEST_F(ServicosTest, ExecutaArquivoReportsWhatCannotStart) {
    QFile invalido(dir.filePath(u"Setup.exe"_qs));
    ASSERT_TRUE(invalido.open(QIODevice::WriteOnly));
    // Eight bytes that do not form a program this system can run.
    invalido.write("MZ\x90\0\x03\0\0\0", 8);
    invalido.close();
    invalido.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString faltando = dir.filePath(u"AnyDesk.exe"_qs);
    // Three failures, each with its own message: a missing file, a missing folder on the way to
    // it, and a file that cannot be run.
    const struct {
        QString arquivo;
        QString erro;
    } casos[] = {
        {faltando, u"Arquivo "_qs + faltando + u" Não Encontrado"_qs},
        {dir.filePath(u"nao/existe/x.exe"_qs), u"The specified path was not found."_qs},
        {invalido.fileName(), u"Arquivo EXE Inválido."_qs},
    };
    for (const auto& c : casos) {
        InteracaoRoteirizada ui;
        QString erro;
        EXPECT_FALSE(ExecutaArquivo(c.arquivo, QString(), erro, true, &ui));
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(ui.Textos(u"ERRO"_qs), QStringList{c.erro});
        // With the fourth argument false, the same failure returns false without showing another
        // message, so the count stays at one.
        EXPECT_FALSE(ExecutaArquivo(c.arquivo, QString(), erro, false, &ui));
        EXPECT_EQ(ui.mensagens.size(), 1u);
    }
}

TEST_F(ServicosTest, FileDateAndSize) {
    const QString arquivo = dir.filePath(u"dados.bin"_qs);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1234, 'x'));
    f.close();
    const QDateTime momento(QDate(2023, 12, 25), QTime(10, 20, 31, 500));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(momento, QFileDevice::FileModificationTime));
    f.close();

    // The modification time comes back in two-second steps, rounded down: 10:20:31.5 returns as
    // 10:20:30.
    EXPECT_EQ(DataArquivo(arquivo), QDateTime(QDate(2023, 12, 25), QTime(10, 20, 30)));
    EXPECT_EQ(TamanhoArquivo(arquivo), 1234);
    // A folder and a missing path both give an invalid date and a size of -1.
    for (const QString& neutro : {dir.path(), dir.filePath(u"nada"_qs)}) {
        EXPECT_FALSE(DataArquivo(neutro).isValid());
        EXPECT_EQ(TamanhoArquivo(neutro), -1);
    }
}

TEST(Servicos, NomeComputador) {
    const QString nome = NomeComputador();
    EXPECT_FALSE(nome.isEmpty());
    // The name must have at most 15 characters.
    EXPECT_LE(nome.size(), 15);
}

TEST(Servicos, GravaRegistroWritesTypedValues) {
    QTemporaryDir dir;
    // Native-format user settings are redirected to the temporary folder, so the test writes
    // nothing into the user's real settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    InteracaoRoteirizada ui;
    const QString chave = u"\\Software\\Quorvex Sistemas\\ZUNA_Morvane"_qs;
    // Type names match in any case ("dword"). Dates use day/month/year, and FLOAT accepts dot
    // grouping with a comma decimal. CURRENCY is stored as text with a dot and four decimals, and
    // BOOLEAN accepts "Sim".
    const struct {
        const char16_t* tipo;
        const char16_t* texto;
        QVariant esperado;
    } casos[] = {
        {u"STRING", u"/opt/zuna/", QVariant(u"/opt/zuna/"_qs)},
        {u"dword", u"42", QVariant(42)},
        {u"DATE", u"25/12/2023", QVariant(QDate(2023, 12, 25))},
        {u"DATE_TIME", u"25/12/2023 10:20:30", QVariant(QDateTime(QDate(2023, 12, 25), QTime(10, 20, 30)))},
        {u"FLOAT", u"1.234,5", QVariant(1234.5)},
        {u"CURRENCY", u"1.234,5678", QVariant(u"1234.5678"_qs)},
        {u"BOOLEAN", u"Sim", QVariant(true)},
    };
    for (const auto& c : casos) {
        const QString nome = u"Valor_"_qs + QString::fromUtf16(c.tipo);
        EXPECT_TRUE(GravaRegistro(u"HKEY_CURRENT_USER\\"_qs, chave, nome, QString::fromUtf16(c.tipo),
                                  QString::fromUtf16(c.texto), &ui));
    }
    // CHAVE creates the subkey Nova as a group with no value. A root other than
    // HKEY_LOCAL_MACHINE, such as OUTRA, is stored under HKEY_CURRENT_USER. BINARY returns true
    // but writes nothing.
    EXPECT_TRUE(GravaRegistro(u"HKEY_LOCAL_MACHINE"_qs, chave, u"Nova"_qs, u"CHAVE"_qs, QString(), &ui));
    EXPECT_TRUE(GravaRegistro(u"OUTRA"_qs, u"\\Control Panel\\International"_qs, u"sDate"_qs, u"STRING"_qs,
                              u"/"_qs, &ui));
    EXPECT_TRUE(GravaRegistro(u"HKEY_CURRENT_USER"_qs, chave, u"Ignorado"_qs, u"BINARY"_qs, u"1"_qs, &ui));
    EXPECT_TRUE(ui.mensagens.empty()) << ui.Historico().toStdString();

    // Each bad value makes the call return false, shows its own error text, and leaves the value
    // unwritten.
    const struct {
        const char16_t *tipo, *texto, *erro;
    } ruins[] = {
        {u"DWORD", u"abc", u"'abc' is not a valid integer value"},
        {u"DATE", u"31/02/2023", u"'31/02/2023' is not a valid date"},
        {u"DATE_TIME", u"ontem", u"'ontem' is not a valid date and time"},
        {u"FLOAT", u"1,2,3", u"'1,2,3' is not a valid floating point value"},
        {u"CURRENCY", u"x", u"'x' is not a valid floating point value"},
    };
    for (const auto& r : ruins)
        EXPECT_FALSE(GravaRegistro(u"HKEY_CURRENT_USER"_qs, chave, u"Ruim"_qs, QString::fromUtf16(r.tipo),
                                   QString::fromUtf16(r.texto), &ui));
    QStringList erros;
    for (const auto& r : ruins)
        erros << QString::fromUtf16(r.erro);
    EXPECT_EQ(ui.Textos(u"ERRO"_qs), erros);

    QSettings lido(QSettings::NativeFormat, QSettings::UserScope, u"Quorvex Sistemas"_qs, u"Registro"_qs);
    lido.beginGroup(u"HKEY_CURRENT_USER/Software/Quorvex Sistemas/ZUNA_Morvane"_qs);
    for (const auto& c : casos)
        EXPECT_EQ(lido.value(u"Valor_"_qs + QString::fromUtf16(c.tipo)), c.esperado)
            << QString::fromUtf16(c.tipo).toStdString();
    EXPECT_FALSE(lido.contains(u"Ignorado"_qs));
    EXPECT_FALSE(lido.contains(u"Ruim"_qs));
    lido.endGroup();
    // The backslash key path is read back as slash-separated groups under the root name.
    EXPECT_EQ(lido.value(u"HKEY_CURRENT_USER/Control Panel/International/sDate"_qs), QVariant(u"/"_qs));
    EXPECT_TRUE(lido.childGroups().contains(u"HKEY_LOCAL_MACHINE"_qs));
    lido.beginGroup(u"HKEY_LOCAL_MACHINE/Software/Quorvex Sistemas/ZUNA_Morvane"_qs);
    EXPECT_EQ(lido.childGroups(), QStringList{u"Nova"_qs});
}

} // namespace
