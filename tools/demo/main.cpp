// zuna-dados-demo: prepares the distributor stand-in's data folder for the demonstration and
// prints the demo client's credentials.
#include "tools/demo/DadosDemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Prepara a pasta de dados do servidor substituto para a demonstração."));
    p.addHelpOption();
    // The data folder option has no default value, so isSet is the only way to tell whether it was
    // given.
    const QCommandLineOption pasta(QStringLiteral("dados"), QStringLiteral("Pasta de dados."),
                                   QStringLiteral("pasta"));
    // The default is the text "30000". toInt below turns text that is not a number into 0, and 0
    // is what the generator is then asked for.
    const QCommandLineOption produtos(QStringLiteral("produtos"), QStringLiteral("Quantidade de produtos."),
                                      QStringLiteral("N"), QStringLiteral("30000"));
    p.addOptions({pasta, produtos});
    // process answers --help and rejects unknown options by itself, ending the program before the
    // checks below.
    p.process(app);
    if (!p.isSet(pasta)) {
        std::fprintf(stderr, "zuna-dados-demo: informe --dados <pasta>\n");
        return 2;
    }
    OpcoesDemo o;
    o.Produtos = p.value(produtos).toInt();
    QString erro;
    if (!PreparaDadosDemo(p.value(pasta), o, erro)) {
        std::fprintf(stderr, "zuna-dados-demo: %s\n", qPrintable(erro));
        return 1;
    }
    // The credentials are printed as KEY=value lines so that a script can read them.
    std::printf("CODCLI=%s\nCNPJ=%s\nSENHA=%s\n", qPrintable(o.CodCliente), qPrintable(o.CNPJ),
                qPrintable(o.Senha));
    return 0;
}
