#pragma once
// "Importar": the quantities of a matched purchase list written in one transaction.
#include "ordering/ImportacaoLista.h"

// Adding: each imported product's QNT becomes the value the preview showed. Replacing: every
// other quantity is cleared as well. Everything or nothing: on a failure the error box and false.
// The caller lists the products again and refreshes the totals afterwards.
bool GravaListaCompras(Contexto& ctx, TDM& dm, const ResultadoImportacao& resultado, ModoImportacao modo);
