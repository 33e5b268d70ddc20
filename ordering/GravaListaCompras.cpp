#include "ordering/GravaListaCompras.h"
#include "common/Contexto.h"
#include "db/ErroBanco.h"
#include "db/TDM.h"

bool GravaListaCompras(Contexto& ctx, TDM& dm, const ResultadoImportacao& resultado, ModoImportacao modo) {
    Consulta& q = dm.QryExec;
    Transacao& t = *q.Transaction;
    try {
        // A quantity still being typed in the grid is committed on its own first, as leaving
        // the row would; the import then starts from what the preview read.
        if (dm.TBProd.State() == EstadoDataSet::Editando) dm.TBProd.Post();
        if (!t.Active()) t.StartTransaction();
        if (modo == ModoImportacao::Substituir) {
            q.Close();
            q.SQL = {"UPDATE PRODUTOS SET QNT = 0 WHERE QNT <> 0"};
            q.ExecQuery();
        }
        q.Close();
        q.SQL = {"UPDATE PRODUTOS SET QNT = :QNT WHERE COD = :COD"};
        for (const QuantidadeImportada& i : resultado.Quantidades) {
            q.ParamByName("QNT") = i.Quantidade;
            q.ParamByName("COD") = i.Cod;
            q.ExecQuery();
        }
        q.Close();
        t.Commit();
        ctx.ui.MostraDica(
            QStringLiteral("%1 Produtos Importados da Lista de Compras").arg(resultado.Quantidades.size()));
        return true;
    } catch (const std::exception& e) {
        if (t.Active()) t.Rollback();
        ctx.ui.MsgErro(QStringLiteral("Erro ao Importar a Lista de Compras!\rErro: ") + TextoDoErro(e));
        return false;
    }
}
