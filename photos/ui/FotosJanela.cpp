/*
 * Opens the photo dialog for TBProd's current record. The cache path comes from COD and the shown
 * date from DTFOTO, both set before exec, which blocks until the dialog closes.
 */
#include "photos/ui/FotosJanela.h"
#include "db/TDM.h"
#include "photos/ArquivoFoto.h"
#include "photos/DicaFoto.h"
#include "photos/ui/TFrmFotos.h"

void GridProdDblClick(Contexto& ctx, TDM& dm, QWidget* pai) {
    DataSet& produtos = dm.TBProd;
    if (produtos.RecordCount() == 0) return;
    TFrmFotos frm(ctx, pai);
    frm.NomeArquivo =
        ArquivoFotoProduto(ctx.PathFotos, produtos.FieldByName(QStringLiteral("COD")).AsString());
    frm.DataFotoWeb = DataFotoWeb(produtos.FieldByName(QStringLiteral("DTFOTO")).AsDateTime());
    frm.exec();
}
