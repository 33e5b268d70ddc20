/*
 * Parses the command line before any Qt application exists and answers help, version and invalid
 * options straight on the terminal. Otherwise it chooses between a run without a window and the
 * windowed program. The headless branch builds only the application kind its action needs; the
 * windowed branch builds a QApplication and hands control to ExecutaJanela.
 */
#include "app/AcoesHeadless.h"
#include "app/FrenteHeadless.h"
#include "app/LinhaComando.h"
#include "app/ui/ExecucaoJanela.h"
#include "orders/impressao/DocumentoPedido.h"
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {
// Each argv entry, the program name included, is decoded with the local 8-bit encoding; argc 0
// gives an empty list.
QStringList ArgumentosDoProcesso(int argc, char** argv) {
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return argumentos;
}

int ExecutaSemJanela(int argc, char** argv) {
    // mid(1) drops the program name, and removeAll strips every occurrence of the headless switch,
    // so the actions see only their own options.
    QStringList argumentos = ArgumentosDoProcesso(argc, argv).mid(1);
    argumentos.removeAll(QLatin1String(ArgumentoHeadless));
    // The PDF needs fonts, which only a graphical application has; without a display it draws
    // offscreen.
    std::unique_ptr<QCoreApplication> app;
    if (AcaoPedePdf(argumentos)) {
        // A QT_QPA_PLATFORM the user already set is kept; only an empty or unset one becomes
        // offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return ExecutaHeadless(argumentos, QCoreApplication::applicationDirPath(), SalvaPdfPedido);
}
} // namespace

int main(int argc, char** argv) {
    // Read before any application object: help, version and a wrong option need no display.
    const LinhaComando linha = LeLinhaComando(ArgumentosDoProcesso(argc, argv));
    switch (linha.pedido) {
    case PedidoLinhaComando::Ajuda:
    case PedidoLinhaComando::Versao:
        // Help and version print to stdout and exit with 0 before any application object is made.
        std::fputs(linha.texto.toLocal8Bit().constData(), stdout);
        return 0;
    case PedidoLinhaComando::Invalido:
        std::fputs(linha.texto.toLocal8Bit().constData(), stderr);
        return SaidaLinhaComandoInvalida;
    case PedidoLinhaComando::Headless:
        return ExecutaSemJanela(argc, argv);
    case PedidoLinhaComando::Janela:
        break;
    }
    // Only the windowed case reaches here; ExecutaJanela later replaces this name with the
    // edition's instance title once it holds the single instance.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HANDLE_ZUNA"));
    return ExecutaJanela(app, app.arguments().mid(1), QCoreApplication::applicationDirPath());
}
