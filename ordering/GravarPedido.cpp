/*
 * Records the typed order: it draws an order number, then copies each product with a positive
 * quantity and price into PEDITENS, sums those items, writes the PEDIDOS header with the sums, and
 * sets QNT to zero on every product. All of this runs in one transaction on QryExecPed. The
 * helpers share that query and must run in that order, because the header's totals are read back
 * from the items just inserted and the quantities are cleared only after both are written. On a
 * failure the transaction is rolled back and an error box is shown, and in either case the product
 * table is reopened.
 */
#include "ordering/GravarPedido.h"
#include "common/Contexto.h"
#include "db/ErroBanco.h"
#include "db/RotinasBanco.h"
#include "db/TDM.h"

namespace {

// The header's sums, read back from PEDITENS so that they match exactly the rows the insert wrote.
struct TotaisGravados {
    Currency Total, ST;
};

void GravaItens(Consulta& q, int numero) {
    q.Close();
    // The rows come straight from PRODUTOS, and a product whose QNT is null or 0, or whose
    // PRECOFINAL is not positive, is left out. SUBTOTAL is quantity times price, e.g. 3 × 2.50 =
    // 7.50, and ST_PI is quantity times VLRST.
    q.SQL = {
        "INSERT INTO PEDITENS (CODPED_PI,CODPROD_PI,QNT_PI,QNTAT_PI,PRECO_PI,PRECOAT_PI,SUBTOTAL_PI,ST_PI)",
        "SELECT " + QString::number(numero) +
            ", P.COD, QNT, null, P.PRECOFINAL, null, (P.QNT * P.PRECOFINAL), (P.QNT * P.VLRST)",
        "FROM PRODUTOS P", "WHERE (Coalesce(QNT,0)>0) and (coalesce(P.PRECOFINAL,0) >0)"};
    q.ExecQuery();
}

TotaisGravados SomaItens(Consulta& q, int numero) {
    q.Close();
    q.SQL = {"select Sum(SUBTOTAL_PI) as Total ,sum(ST_PI) as ST", "from PEDITENS P",
             "where p.CODPED_PI = " + QString::number(numero)};
    q.ExecQuery();
    // Both sums are read before Close, which discards the row.
    const TotaisGravados t{q.Fields(0).AsCurrency(), q.Fields(1).AsCurrency()};
    q.Close();
    return t;
}

void GravaCabecalho(Consulta& q, const Contexto& ctx, int numero, const TotaisGravados& t, int codCondicao,
                    const QString& textoCondicao, const QString& observacao) {
    q.SQL = {
        "INSERT INTO PEDIDOS (COD_PED, CODCLI, NTERM_PED, DTHR_PED,TOTAL_PED,TOTALAT_PED,TOTALNT_PED,"
        "STATUS_PED,CHAVENFE_PED,CODNF_PED, ST_PED, CODPGTO_PED, OBS_PED, CONDPGTO_PED)",
        "VALUES (:CODPED, :CODCLI, :NTERM, CURRENT_TIMESTAMP, :TOTAL, NULL, NULL, 0, NULL, NULL, :TOTST, "
        ":CODCPGTO, :OBS, :CONDPGTO)"};
    q.ParamByName("CODPED") = numero;
    q.ParamByName("CODCLI") = ctx.DadosCli.Cod;
    q.ParamByName("CODCPGTO") = codCondicao;
    // The server's condition names may be longer than the header keeps; the code is what counts.
    q.ParamByName("CONDPGTO") = textoCondicao.left(TamanhoTextoCondicao);
    q.ParamByName("NTERM") = ctx.DadosCli.NTerminal;
    q.ParamByName("TOTAL") = t.Total;
    q.ParamByName("TOTST") = t.ST;
    q.ParamByName("OBS") = observacao;
    q.ExecQuery();
    q.Close();
}

void LimpaQuantidades(Consulta& q) {
    q.SQL = {"Update PRODUTOS set QNT=0"};
    q.ExecQuery();
    q.Close();
}

} // namespace

bool GravarPedido(Contexto& ctx, TDM& dm, int& numero, int codCondicao, const QString& textoCondicao,
                  const QString& observacao) {
    ctx.ui.MostraDica(QStringLiteral("Gravando Pedido no Banco de Dados..."));
    // A zero number returns before any transaction is opened, so TBProd is not reopened in that
    // case.
    numero = static_cast<int>(GeraID(dm, QStringLiteral("ID_PEDIDO"), 1));
    if (numero == 0) {
        ctx.ui.MsgErro(QStringLiteral("Erro Ao Buscar Código de Pedido"));
        return false;
    }
    Consulta& q = dm.QryExecPed;
    Transacao& t = *q.Transaction;
    bool gravado = false;
    try {
        if (!t.Active()) t.StartTransaction();
        GravaItens(q, numero);
        const TotaisGravados totais = SomaItens(q, numero);
        // A zero total means no usable item was written, and throwing here sends the inserted rows
        // through the rollback instead of recording an empty order.
        if (totais.Total.IsZero()) throw ErroBanco(QStringLiteral("Erro Ao Gravar Produtos. Total = 0"));
        GravaCabecalho(q, ctx, numero, totais, codCondicao, textoCondicao, observacao);
        // The quantities are cleared inside the same transaction, so a failed commit keeps what
        // the user typed.
        LimpaQuantidades(q);
        t.Commit();
        gravado = true;
    } catch (const std::exception& e) {
        // The inner try keeps a failing close or rollback from replacing the original error, which
        // is the one the box reports.
        try {
            q.Close();
            if (t.Active()) t.Rollback();
        } catch (const std::exception&) {
            // Dropping the connection's handles rolls back all the same.
        }
        ctx.ui.MsgErro(QStringLiteral("Erro Ao Gravar o Pedido No Banco de Dados.\rErro:") + TextoDoErro(e));
    }
    // The grid shows the table as it now is: empty quantities, or the ones kept.
    try {
        // This runs after success and after failure alike, so the grid shows either the cleared
        // quantities or the ones that were kept.
        dm.TBProd.Close();
        dm.TBProd.Open();
    } catch (const std::exception& e) {
        ctx.ui.MsgErro(QStringLiteral("Erro ao Buscar Tabela de Produtos Local!\r") + TextoDoErro(e));
    }
    return gravado;
}
