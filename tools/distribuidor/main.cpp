// zuna-distribuidor: the distributor stand-in as a program, for the demo and for support staff
// who want a server to point ZUNA at. Runs until SIGINT or SIGTERM.
#include "tools/distribuidor/Distribuidor.h"
#include "tools/distribuidor/ErpDistribuidor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <pthread.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Servidor substituto da distribuidora para o ZUNA."));
    p.addHelpOption();
    // Port 0 lets the system choose a free port; the real address is printed once the server has
    // started.
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta (0 = qualquer livre)."),
                                   QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption dados(QStringLiteral("dados"), QStringLiteral("Pasta de dados."),
                                   QStringLiteral("pasta"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Endereço (padrão 127.0.0.1)."),
                                  QStringLiteral("endereco"), QStringLiteral("127.0.0.1"));
    // The value is given in seconds and multiplied by 1000 below; a value that is not a number
    // reads as 0.
    const QCommandLineOption atrasoErp(QStringLiteral("atraso-erp"),
                                       QStringLiteral("Segundos até o ERP publicar o retorno de um pedido."),
                                       QStringLiteral("segundos"), QStringLiteral("30"));
    // The help text lists NomesModoRetornoErp. A value that ModoRetornoErpDeTexto does not
    // recognise ends the program with status 1.
    const QCommandLineOption modoErp(QStringLiteral("modo-erp"),
                                     QStringLiteral("Retorno dos pedidos: ") +
                                         NomesModoRetornoErp().join(QStringLiteral(", ")) + u'.',
                                     QStringLiteral("modo"), QStringLiteral("faturado"));
    p.addOptions({porta, dados, host, atrasoErp, modoErp});
    p.process(app);

    // Signals are taken by sigwait below, never by the server's threads.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    // The signals are blocked before the Distribuidor is built, so any thread started afterwards
    // inherits the mask and leaves SIGINT and SIGTERM pending for sigwait.
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    Distribuidor::Opcoes o;
    o.host = p.value(host);
    o.porta = p.value(porta).toInt();
    o.pastaDados = p.value(dados);
    // The Distribuidor is built before the mode is checked, so an unknown mode still constructs it
    // but returns before Inicia.
    Distribuidor d(o);
    const std::optional<ModoRetornoErp> modo = ModoRetornoErpDeTexto(p.value(modoErp));
    if (!modo) {
        std::fprintf(stderr, "zuna-distribuidor: modo do ERP desconhecido: %s\n",
                     qPrintable(p.value(modoErp)));
        return 1;
    }
    OpcoesErp erp;
    erp.atrasoMs = p.value(atrasoErp).toInt() * 1000;
    erp.modo = *modo;
    ErpDistribuidor erpDistribuidor(d, erp);
    QString erro;
    if (!d.Inicia(&erro)) {
        std::fprintf(stderr, "zuna-distribuidor: %s\n", qPrintable(erro));
        return 1;
    }
    // Printing and flushing the address lets a script reading stdout learn the chosen port before
    // the program blocks.
    std::printf("zuna-distribuidor: %s\n", qPrintable(d.UrlBase()));
    std::fflush(stdout);
    int sinal = 0;
    // Blocks until SIGINT or SIGTERM is pending; the signal number itself is not used.
    sigwait(&sinais, &sinal);
    // Stops the server explicitly before erpDistribuidor and d are destroyed at return.
    d.Para();
    return 0;
}
