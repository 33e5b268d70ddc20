#pragma once
// "Imprimir Pedido", "Salvar PDF" and "Exportar CSV" for a recorded order (the one selected on
// the "Pedidos" page) or for the order being typed (`PedidoEmDigitacao`, the products page).
// Each reads the order, asks what it must (printer, file) and reports failures in a box.
#include "orders/PedidoImpresso.h"
#include <QString>

class QWidget;

// Qt's print preview, from which the print dialog is reached.
void ImprimirPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero);
// `arquivo` empty: asked with a save dialog. True when the file was written.
bool SalvarPdfPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero, QString arquivo = {});
bool ExportarCsvPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero, QString arquivo = {});
