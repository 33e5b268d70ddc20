#pragma once
// The update cycle: the one operation that brings the client up to date with the server. After
// the client check (and a new server selection when asked) it refreshes the company settings,
// parameters and payment conditions, updates the catalogue, fetches the returns of sent orders
// and uploads the waiting ones, in this order, stopping at the first step that fails. Each step
// shows its own message; the cycle shows none.
#include <QDateTime>
#include <functional>

struct Contexto;
class TDM;

// The steps of the layers above this one (orders, the product page).
struct PassosCiclo {
    std::function<bool()> ProcessarRetornoPedidos;
    // Its outcome does not change the cycle's.
    std::function<bool()> EnviarPedidos;
    // Lists the products again as the radio buttons say, focus on the grid.
    std::function<void()> BuscarProdutos;
};

// Partial when at most 3 whole hours lie between the last full update and now, either way;
// full after that or when there was never a full update.
bool AtualizacaoParcial(const QDateTime& ultimaCompleta, const QDateTime& agora);

// true when every step up to the order returns succeeded. From the moment the product list is
// closed, the window is disabled under the banner; on every path from there it is enabled
// again, the banner hidden and the products listed again.
bool AtualizarDadosServidor(Contexto& ctx, TDM& dm, const PassosCiclo& passos, bool selecionaServidor);
