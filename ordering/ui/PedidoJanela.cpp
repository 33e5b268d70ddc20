/*
 * Sends the window's order buttons to ConfirmacaoPedido after closing the product grid's editor,
 * and opens the payment-condition dialog on demand.
 */
#include "ordering/ui/PedidoJanela.h"
#include "common/Contexto.h"
#include "net/ValidaCliente.h"
#include "ordering/ui/PaginaProdutos.h"
#include "ordering/ui/TFrmDefineCPgto.h"

PedidoJanela::PedidoJanela(Contexto& ctx, TDM& dm, PaginaProdutos& produtos, QWidget* janela)
    : QObject(janela), produtos_(produtos), confirmacao_(ctx, dm, produtos.Lista(), passos_),
      dialogo_(new TFrmDefineCPgto(ctx, dm, janela)) {
    // passos_ is declared before confirmacao_, so it is built before the confirmation receives it.
    // ctx is captured by reference and must outlive this object.
    passos_.VerificaCliente = [&ctx] { return VerificaCliente(ctx); };
    // Without an order list, the products alone are listed again.
    passos_.ListarPedidos = [&lista = produtos.Lista()] { lista.BuscarProdutos(-1, true); };
}

void PedidoJanela::ConfirmaPedido() {
    produtos_.FechaEditor();
    confirmacao_.BtnConfirmaPedClick();
}

void PedidoJanela::LimpaPedido() {
    produtos_.FechaEditor();
    confirmacao_.BtnLimpaPedClick();
}

bool PedidoJanela::DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) {
    return dialogo_->Executa(pedido);
}
