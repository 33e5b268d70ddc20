#pragma once
// The order being typed, as the window's order buttons ("Confirmar Ped.", "Limpar Ped.") and the
// order dialog reach it: the confirmation over the products page, and the payment-condition
// dialog. The window fills Passos() with the steps of the later layers (update cycle, upload,
// order list, the products page in front).
#include "ordering/ConfirmacaoPedido.h"
#include "ordering/PassosPedido.h"
#include <QObject>

struct Contexto;
struct PedidoCondicaoPagamento;
class TDM;
class PaginaProdutos;
class TFrmDefineCPgto;
class QWidget;

class PedidoJanela : public QObject {
    Q_OBJECT
  public:
    // `janela`: the dialog's parent and this object's owner.
    PedidoJanela(Contexto& ctx, TDM& dm, PaginaProdutos& produtos, QWidget* janela);

    PassosPedido& Passos() { return passos_; }
    ConfirmacaoPedido& Confirmacao() { return confirmacao_; }
    TFrmDefineCPgto& Dialogo() { return *dialogo_; }

    // "Confirmar Ped." and "Limpar Ped.": a quantity still in the grid's editor belongs to the
    // order being confirmed or cleared.
    void ConfirmaPedido();
    void LimpaPedido();
    // The payment condition and observation of the order being recorded; false = cancelled.
    bool DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido);

  private:
    PaginaProdutos& produtos_;
    PassosPedido passos_;
    ConfirmacaoPedido confirmacao_;
    TFrmDefineCPgto* dialogo_;
};
