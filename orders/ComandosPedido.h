#pragma once
// The commands on recorded orders (the order list's popup menu: re-send, cancel, import the
// items into the order being typed) and the two maintenance commands (clean up finished and old
// orders, delete every product and download the catalogue again).
#include "ordering/PassosPedido.h"
#include <QString>

struct Contexto;
class TDM;
class PainelProdutos;

// Which items of the order list's popup menu may be used for the current order.
struct ItensMenuPedido {
    bool ReEnviar = false;
    bool Cancelar = false;
    bool Importar = false;
};

class ComandosPedido {
  public:
    // `painel`: the product page's search panel, through which the import lists all products and
    // then the current order.
    ComandosPedido(Contexto& ctx, TDM& dm, PainelProdutos& painel, PassosPedido& passos);

    ItensMenuPedido PopupMenu3Popup() const;
    void ReEnviaressePedido1Click();
    void CancelarPedidoNo1Click();
    void ImportarItensdoPedido1Click();
    void LimparTodosPedidosConcludos1Click();
    void ExcluirProdutos1Click();

  private:
    bool TemPedidoAtual() const;
    int PedidoAtual() const;
    void EnviarPedidos();
    void ListarPedidos();
    // Sets the products' quantities from the current order's items; returns the codes of the
    // items whose product the grid does not list, as ", 12, 34".
    QString CopiaQuantidades(int& copiados);

    Contexto& ctx_;
    TDM& dm_;
    PainelProdutos& painel_;
    PassosPedido& passos_;
};
