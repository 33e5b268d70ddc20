#pragma once
// Order returns: for each order sent (status 1) in the last fifteen days, the distributor's
// result (attended total, ICMS-ST total, invoice number and NF-e key, attended quantities and
// prices), stored header and items together, moving the order to status 2 or 3.
#include <QString>

struct Contexto;
class TDM;

// true when every return fetched was stored; false when one failed (a warning counts them) or
// an error stopped the run. A step of the update cycle.
bool ProcessarRetornoPedidos(Contexto& ctx, TDM& dm);

// The header return {"RET_PEDIDOS":[...]} of order `codPedido`, written in the write transaction,
// which stays open for the items. Shows its own error box; false on any error.
bool GravarRetornoPedido(Contexto& ctx, TDM& dm, const QString& retorno, int codPedido);
// The item returns {"RET_ITENS_PEDIDO":[...]}, in the same transaction. On any error it rolls
// the transaction back, header included, and shows its error box.
bool GravarRetornoItensPedido(Contexto& ctx, TDM& dm, const QString& retorno, int codPedido);
