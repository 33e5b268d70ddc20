#include "app/FrenteHeadless.h"
#include "app/ui/ExecucaoJanela.h"
#include <QApplication>
#include <QCoreApplication>
#include <cstring>

namespace {
bool PedeHeadless(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], ArgumentoHeadless) == 0) return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (PedeHeadless(argc, argv)) {
        QCoreApplication app(argc, argv);
        QStringList argumentos = app.arguments().mid(1);
        argumentos.removeAll(QLatin1String(ArgumentoHeadless));
        return ExecutaHeadless(argumentos, QCoreApplication::applicationDirPath());
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HANDLE_ZUNA"));
    return ExecutaJanela(app, app.arguments().mid(1), QCoreApplication::applicationDirPath());
}
