#pragma once
// The purchase-list import as the products page offers it: "Importar Lista de Compras...", and a
// file dropped onto the product grid.
#include <QString>

class QMimeData;
class QWidget;
struct Contexto;
class TDM;

// Reads the file and shows the preview; on "Importar" writes the quantities in one transaction.
// True when something was written: the caller then lists the products again
// (ListagemProdutos::BuscarProdutos(-1, true), which also refreshes the totals). A file that
// cannot be taken gives the error box and changes nothing.
bool ImportaListaCompras(QWidget* pai, Contexto& ctx, TDM& dm, const QString& arquivo);
// "Importar Lista de Compras...": asks for the file, then ImportaListaCompras.
bool EscolheEImportaListaCompras(QWidget* pai, Contexto& ctx, TDM& dm);
// The local file of a drag over the grid when it is one text list (.csv, .txt, .tsv, .prn);
// empty when the drop is not one to take.
QString ArquivoListaSoltado(const QMimeData* dados);
