// The command line as a terminal user meets it: what each line asks for, and the real program
// answering --help, --version and a wrong option with no display to open a window on.
#include "app/LinhaComando.h"
#include "common/Versao.h"
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Each argument list must map to one request kind.
TEST(LinhaComando, CadaLinhaPedeOQueDiz) {
    struct Caso {
        QStringList argumentos;
        PedidoLinhaComando pedido;
    };
    // Options are matched exactly: "--headles" and "--version=2" are invalid. An extra option
    // invalidates even --help. A Qt option missing its value is invalid. The ATUALIZAR argument
    // alone still opens the window. Work options such as --csv-pedido need --headless, and
    // --importar needs its file.
    const Caso casos[] = {
        {{"zuna"}, PedidoLinhaComando::Janela},
        {{"zuna", "ATUALIZAR"}, PedidoLinhaComando::Janela},
        {{"zuna", "--headless"}, PedidoLinhaComando::Headless},
        {{"zuna", "ATUALIZAR", "--headless"}, PedidoLinhaComando::Headless},
        // Qt's own window options stay the application's.
        {{"zuna", "-platform", "offscreen", "-style", "Fusion", "-reverse"}, PedidoLinhaComando::Janela},
        {{"zuna", "--help"}, PedidoLinhaComando::Ajuda},
        {{"zuna", "-h"}, PedidoLinhaComando::Ajuda},
        {{"zuna", "--headless", "--help"}, PedidoLinhaComando::Ajuda},
        {{"zuna", "--version"}, PedidoLinhaComando::Versao},
        {{"zuna", "-v"}, PedidoLinhaComando::Versao},
        {{"zuna", "--headles"}, PedidoLinhaComando::Invalido},
        {{"zuna", "--help", "--nada"}, PedidoLinhaComando::Invalido},
        {{"zuna", "-platform"}, PedidoLinhaComando::Invalido},
        {{"zuna", "--version=2"}, PedidoLinhaComando::Invalido},
        {{"zuna", "--headless", "--importar", "lista.csv", "--substituir"}, PedidoLinhaComando::Headless},
        {{"zuna", "--headless", "--pdf-pedido", "7", "pedido.pdf"}, PedidoLinhaComando::Headless},
        {{"zuna", "--csv-pedido", "7", "pedido.csv"}, PedidoLinhaComando::Invalido},
        {{"zuna", "--headless", "--importar"}, PedidoLinhaComando::Invalido},
    };
    // The argument list is printed with a failure, so the failing case can be identified.
    for (const Caso& caso : casos)
        EXPECT_EQ(LeLinhaComando(caso.argumentos).pedido, caso.pedido)
            << caso.argumentos.join(' ').toStdString();
}

struct Resultado {
    int codigo = -1;
    QString saida, erros;
};

// The program on a terminal with no graphical session at all.
Resultado ExecutaSemTela(const QStringList& argumentos) {
    QProcess zuna;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(v);
    zuna.setProcessEnvironment(ambiente);
    zuna.start(QStringLiteral(ZUNA_EXECUTAVEL), argumentos);
    EXPECT_TRUE(zuna.waitForFinished(30000)) << zuna.errorString().toStdString();
    // Checked before the exit code, so a crash is not mistaken for an exit code.
    EXPECT_EQ(zuna.exitStatus(), QProcess::NormalExit);
    return {zuna.exitCode(), QString::fromUtf8(zuna.readAllStandardOutput()),
            QString::fromUtf8(zuna.readAllStandardError())};
}

// --help and --version must print to stdout and end with 0. A wrong option must print nothing to
// stdout, send the error and the usage text to stderr, and end with SaidaLinhaComandoInvalida.
TEST(LinhaComando, AjudaEVersaoSemTelaEErroComUso) {
    const Resultado ajuda = ExecutaSemTela({"--help"});
    EXPECT_EQ(ajuda.codigo, 0) << ajuda.erros.toStdString();
    EXPECT_TRUE(ajuda.saida.startsWith("Uso: zuna [opções] [ATUALIZAR]\n")) << ajuda.saida.toStdString();
    for (const char* trecho : {"--headless", "--version", "ATUALIZAR", "\nOpções:\n"})
        EXPECT_TRUE(ajuda.saida.contains(QString::fromUtf8(trecho))) << trecho;
    // The help text must not list Qt's window options.
    EXPECT_FALSE(ajuda.saida.contains("platform")) << "Qt's own options are not ours to document";
    EXPECT_TRUE(ajuda.erros.isEmpty()) << ajuda.erros.toStdString();

    const Resultado versao = ExecutaSemTela({"--version"});
    EXPECT_EQ(versao.codigo, 0) << versao.erros.toStdString();
    EXPECT_EQ(versao.saida, QStringLiteral("zuna %1\n").arg(VersaoPrograma));

    const Resultado errada = ExecutaSemTela({"--nada"});
    EXPECT_EQ(errada.codigo, SaidaLinhaComandoInvalida);
    EXPECT_TRUE(errada.saida.isEmpty()) << errada.saida.toStdString();
    // The message shows the option without its dashes, then a blank line, then the usage text.
    EXPECT_TRUE(errada.erros.startsWith("zuna: opção desconhecida: nada\n\nUso: zuna"))
        << errada.erros.toStdString();
}

} // namespace
