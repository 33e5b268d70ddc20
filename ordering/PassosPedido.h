#pragma once
// The steps of other layers that the order routines run: the client check (login), the update
// cycle, the upload and the order list (orders), the products page (window). The window's wiring
// fills them; a step left empty is one that does not exist in this program yet.
#include <functional>

struct PassosPedido {
    // Shows its own error box and answers false when the client may not order.
    std::function<bool()> VerificaCliente;
    // The update cycle; the flag selects a server first. Lists the products again at its end.
    std::function<bool(bool selecionaServidor)> AtualizarDadosServidor;
    // Sends every order waiting to be sent; true when the run completed.
    std::function<bool()> EnviarPedidos;
    // Reads the order list again (it lists the products first).
    std::function<void()> ListarPedidos;
    // Brings the "Produtos" page to the front.
    std::function<void()> MostraPaginaProdutos;
};
