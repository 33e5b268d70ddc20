#pragma once
// What the product list shows, as chosen by the radio buttons of the search panel.

enum ModoListagem : int {
    ModoTodos = 0,    // RBTodos
    ModoPromocao = 1, // RbPromocao
    ModoPedido = 2,   // RbPedido: the order being typed
};
// A mode outside 0..2 is none of the buttons.
inline bool ModoValido(int modo) {
    return modo >= ModoTodos && modo <= ModoPedido;
}
