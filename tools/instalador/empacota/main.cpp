// zuna-empacota: makes the edition's update archive from a folder of program files.
//   zuna-empacota --nome
//       prints the edition's distributor name
//   zuna-empacota <zuna-instalador> <program files folder> <output folder> <version>
//       writes <output folder>/Atualizacao_ZUNA_<name><version, "." as "_">.zipi: the installer
//       carrying the program files, packed with the edition's archive password
#include "tools/instalador/empacota/EmpacotaAtualizacao.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--nome")}) {
        std::printf("%s\n", qPrintable(NomeDistribuidoraEdicao()));
        return 0;
    }
    if (args.size() != 4) {
        std::fprintf(stderr,
                     "uso: zuna-empacota --nome | <zuna-instalador> <pasta do programa> <pasta de saída> "
                     "<versão>\n");
        return 2;
    }
    QString arquivo, erro;
    if (!EmpacotaAtualizacao(args[0], args[1], args[2], args[3], arquivo, erro)) {
        std::fprintf(stderr, "zuna-empacota: %s\n", qPrintable(erro));
        return 1;
    }
    std::printf("%s\n", qPrintable(arquivo));
    return 0;
}
