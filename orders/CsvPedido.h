#pragma once
// "Exportar CSV": one line per item of an order, for the pharmacy's stock system and a
// spreadsheet (";", UTF-8 with BOM, decimal comma, a header line).
#include "orders/PedidoImpresso.h"
#include <QByteArray>

QByteArray CsvPedido(const PedidoImpresso& pedido);
// Reads the order and writes the file (whole or not at all); false with the reason.
bool ExportaCsvPedido(Contexto& ctx, TDM& dm, int numero, const QString& arquivo, QString& erro);
