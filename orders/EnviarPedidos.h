#pragma once
// Order upload: each recorded order (status 0) gets a web order id, is written as the PED_ and
// PEDI_ files, zipped, and posted items first; both posts accepted moves it to status 1.
#include "orders/ArquivosEnvio.h"
#include "orders/LinhasEnvio.h"

struct Contexto;
class TDM;

// true when the run completed, even if single orders failed (a warning counts them); false when
// an error stopped it. The update cycle, the order confirmation and the order commands call it.
bool EnviarPedidos(Contexto& ctx, TDM& dm);

// Gives every order at status 0 without a web id one: "E" + the server's nine characters + the
// order number in six digits. Orders the server gave none keep an empty id (one error box).
void BuscarIdPedidos(Contexto& ctx, TDM& dm);

// The PED_ TXT and ZIP of the order; true when the ZIP exists. Shows its own error box.
bool GerarArquivoPedido(Contexto& ctx, const PedidoEnvio& pedido, ArquivosEnvio& arquivos);
// The PEDI_ TXT and ZIP of the order number; false (silently) for an order with no listed item.
bool GerarArquivoItensPedido(Contexto& ctx, TDM& dm, const QString& codPedido, ArquivosEnvio& arquivos);

// "E" + id + the order number filled with zeros to six digits.
QString IdPedidoWeb(const QString& idServidor, int codPedido);
