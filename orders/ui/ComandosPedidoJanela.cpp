/*
 * Forwards the main window's order popup menu and its maintenance actions to a ComandosPedido,
 * which does the actual work. Before the popup opens, each menu action is enabled according to
 * what the commands report for the current order. The object is a QObject child of the window, so
 * Qt deletes it along with the window.
 */
#include "orders/ui/ComandosPedidoJanela.h"
#include "app/ui/TFrmPrinc.h"
#include "orders/EnviarPedidos.h"
#include <QAction>
#include <QMenu>

// Members are built in declaration order, so painel_ exists before comandos_ receives it. The
// upload step is set only when it is empty, so one already plugged in elsewhere is kept. The
// lambda captures ctx and dm by reference, so both must outlive every use of passos.EnviarPedidos.
ComandosPedidoJanela::ComandosPedidoJanela(TFrmPrinc& janela, TDM& dm, PassosPedido& passos)
    : QObject(&janela), janela_(janela), painel_(janela), comandos_(janela.Ctx(), dm, painel_, passos) {
    // The upload belongs to this layer: the order buttons send through it too.
    if (!passos.EnviarPedidos)
        passos.EnviarPedidos = [&ctx = janela.Ctx(), &dm] { return EnviarPedidos(ctx, dm); };
    const ComponentesPrinc& c = janela.Componentes();
    connect(c.PopupMenu3, &QMenu::aboutToShow, this, &ComandosPedidoJanela::PopupMenu3Popup);
    connect(c.ReEnviaressePedido1, &QAction::triggered, this,
            [this] { comandos_.ReEnviaressePedido1Click(); });
    connect(c.CancelarPedidoNo1, &QAction::triggered, this, [this] { comandos_.CancelarPedidoNo1Click(); });
    connect(c.ImportarItensdoPedido1, &QAction::triggered, this,
            [this] { comandos_.ImportarItensdoPedido1Click(); });
    connect(c.LimparTodosPedidosConcludos1, &QAction::triggered, this,
            [this] { comandos_.LimparTodosPedidosConcludos1Click(); });
    connect(c.ExcluirProdutos1, &QAction::triggered, this, [this] { comandos_.ExcluirProdutos1Click(); });
}

// Runs on aboutToShow, so the enabled states match the order that is current at the moment the
// menu opens.
void ComandosPedidoJanela::PopupMenu3Popup() {
    const ItensMenuPedido itens = comandos_.PopupMenu3Popup();
    const ComponentesPrinc& c = janela_.Componentes();
    c.ReEnviaressePedido1->setEnabled(itens.ReEnviar);
    c.CancelarPedidoNo1->setEnabled(itens.Cancelar);
    c.ImportarItensdoPedido1->setEnabled(itens.Importar);
}

// The caller gets a raw pointer but does not delete it; the window, as QObject parent, does.
ComandosPedidoJanela* LigaComandosPedido(TFrmPrinc& janela, TDM& dm, PassosPedido& passos) {
    return new ComandosPedidoJanela(janela, dm, passos);
}
