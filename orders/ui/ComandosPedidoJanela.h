#pragma once
// The order list's popup menu and the maintenance menu's order and product commands, wired to
// the commands. Lives as long as the window.
#include "ordering/ui/PainelProdutosJanela.h"
#include "orders/ComandosPedido.h"
#include <QObject>

class TFrmPrinc;
class TDM;

class ComandosPedidoJanela : public QObject {
    Q_OBJECT
  public:
    // `passos`: the steps the order buttons use too (upload, order list, update cycle); the upload
    // is plugged in here when it is not yet.
    ComandosPedidoJanela(TFrmPrinc& janela, TDM& dm, PassosPedido& passos);

    ComandosPedido& Comandos() { return comandos_; }

  private:
    void PopupMenu3Popup();

    TFrmPrinc& janela_;
    PainelProdutosJanela painel_;
    ComandosPedido comandos_;
};

// Owned by the window.
ComandosPedidoJanela* LigaComandosPedido(TFrmPrinc& janela, TDM& dm, PassosPedido& passos);
