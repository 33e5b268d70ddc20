#include "app/CicloProcesso.h"
#include "app/FrenteHeadless.h"
#include "app/ui/ExecucaoJanela.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Contexto.h"
#include "ordering/ui/PedidoJanela.h"
#include "ordering/ui/ProdutosJanela.h"
#include "orders/ui/ComandosPedidoJanela.h"
#include "orders/ui/PedidosJanela.h"
#include "photos/ui/FotosJanela.h"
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
    return ExecutaJanela(
        app, app.arguments().mid(1), QCoreApplication::applicationDirPath(), [](TFrmPrinc& janela, TDM& dm) {
            ProdutosJanela* produtos = LigaProdutos(janela, dm);
            // The start-up and the update cycle list the products through it.
            janela.Ctx().Listagem = &produtos->Lista();
            LigaFotos(janela, dm);
            LigaPedidos(janela, dm, [produtos] { produtos->Lista().BuscarProdutos(-1, true); });
            // The order buttons and the order commands share the steps of the later layers.
            PedidoJanela* pedido = LigaPedido(janela, dm, *produtos);
            pedido->Passos().AtualizarDadosServidor = [&ctx = janela.Ctx()](bool selecionaServidor) {
                return AtualizarDadosServidor(ctx, selecionaServidor);
            };
            LigaComandosPedido(janela, dm, pedido->Passos());
        });
}
