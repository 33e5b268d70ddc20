#include "app/FrenteHeadless.h"
#include "app/LinhaComando.h"
#include "app/paginas/PaginasPrograma.h"
#include "app/ui/ExecucaoJanela.h"
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

namespace {
QStringList ArgumentosDoProcesso(int argc, char** argv) {
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return argumentos;
}
} // namespace

int main(int argc, char** argv) {
    // Read before any application object: help, version and a wrong option need no display.
    const LinhaComando linha = LeLinhaComando(ArgumentosDoProcesso(argc, argv));
    switch (linha.pedido) {
    case PedidoLinhaComando::Ajuda:
    case PedidoLinhaComando::Versao:
        std::fputs(linha.texto.toLocal8Bit().constData(), stdout);
        return 0;
    case PedidoLinhaComando::Invalido:
        std::fputs(linha.texto.toLocal8Bit().constData(), stderr);
        return SaidaLinhaComandoInvalida;
    case PedidoLinhaComando::Headless: {
        QCoreApplication app(argc, argv);
        QStringList argumentos = app.arguments().mid(1);
        argumentos.removeAll(QLatin1String(ArgumentoHeadless));
        return ExecutaHeadless(argumentos, QCoreApplication::applicationDirPath());
    }
    case PedidoLinhaComando::Janela:
        break;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HANDLE_ZUNA"));
    return ExecutaJanela(app, app.arguments().mid(1), QCoreApplication::applicationDirPath(),
                         LigaPaginasPrograma);
}
