// zuna-vitima: the program's own routines run round after round on a program folder, for the
// crash tests to kill at any moment.
//   zuna-vitima catalogo <pasta> <url do servidor>
//   zuna-vitima pedidos <pasta>
//   zuna-vitima configuracao <pasta>
#include "tests/robustez/vitima/RodadasVitima.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString modo = args.value(0), pasta = args.value(1);
    if (modo == QLatin1String("catalogo") && args.size() == 3) return RodaCatalogo(pasta, args[2]);
    if (modo == QLatin1String("pedidos") && args.size() == 2) return RodaPedidos(pasta);
    if (modo == QLatin1String("configuracao") && args.size() == 2) return RodaConfiguracao(pasta);
    std::fprintf(stderr, "uso: zuna-vitima catalogo|pedidos|configuracao <pasta> [url]\n");
    return 2;
}
