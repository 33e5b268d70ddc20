#pragma once
// The order buttons of the main window ("Confirmar Ped.", "Limpar Ped.") and the order dialog,
// wired to the confirmation. Later layers plug their steps (update cycle, upload, order list)
// into Passos(); it lives as long as the window.
#include "ordering/ConfirmacaoPedido.h"
#include "ordering/PassosPedido.h"
#include <QObject>

class TFrmPrinc;
class TDM;
class ProdutosJanela;
class TFrmDefineCPgto;

class PedidoJanela : public QObject {
    Q_OBJECT
  public:
    PedidoJanela(TFrmPrinc& janela, TDM& dm, ProdutosJanela& produtos);

    PassosPedido& Passos() { return passos_; }
    ConfirmacaoPedido& Confirmacao() { return confirmacao_; }
    TFrmDefineCPgto& Dialogo() { return *dialogo_; }

  private:
    // A quantity still in the grid's editor belongs to the order being confirmed or cleared.
    void FechaEditorDaGrade();

    TFrmPrinc& janela_;
    PassosPedido passos_;
    ConfirmacaoPedido confirmacao_;
    TFrmDefineCPgto* dialogo_;
};

// Owned by the window.
PedidoJanela* LigaPedido(TFrmPrinc& janela, TDM& dm, ProdutosJanela& produtos);
