#pragma once
// The product grid's double click opens the photo window of the current product.
class QWidget;
class TDM;
struct Contexto;

// Shows TFrmFotos, modally, for TBProd's current product; nothing when no product is listed.
void GridProdDblClick(Contexto& ctx, TDM& dm, QWidget* pai);
