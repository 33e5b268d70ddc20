#include "app/AcoesHeadless.h"
#include "app/FrenteHeadless.h"
#include "app/ui/ExecucaoJanela.h"
#include "orders/impressao/DocumentoPedido.h"
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

namespace {
bool PedeHeadless(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], ArgumentoHeadless) == 0) return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (PedeHeadless(argc, argv)) {
        QStringList argumentos;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], ArgumentoHeadless) != 0) argumentos << QString::fromLocal8Bit(argv[i]);
        // The PDF needs fonts, which only a graphical application has; without a display it
        // draws offscreen.
        std::unique_ptr<QCoreApplication> app;
        if (AcaoPedePdf(argumentos)) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        return ExecutaHeadless(argumentos, QCoreApplication::applicationDirPath(), SalvaPdfPedido);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HANDLE_ZUNA"));
    return ExecutaJanela(app, app.arguments().mid(1), QCoreApplication::applicationDirPath());
}
