/*
 * Fetches and stores the distributor's returns of sent orders. ProcessarRetornoPedidos reads the
 * waiting orders, then asks the server for each one's header return and item return by web id.
 * GravarRetornoPedido writes the header and leaves the write transaction open, and
 * GravarRetornoItensPedido writes the items into it. Only when both succeed is the transaction
 * committed. A failed order's writes are never committed, and failures are counted for a single
 * warning at the end.
 */
#include "orders/RetornoPedidos.h"

#include "db/RotinasBanco.h"
#include "db/StatusPedido.h"
#include "net/GetDadosMySQL.h"
#include "sync/LeituraJSON.h"
#include "sync/TextoParaValor.h"

#include <vector>

namespace {

struct PedidoAguardando {
    int COD_PED = 0;
    QString IDPEDIDOWEB_PED;
};

// Read whole first: the fetches below keep the window alive while no cursor is open.
std::vector<PedidoAguardando> PedidosAguardandoRetorno(TDM& dm) {
    auto q = NewQRY(dm, false, false);
    q->AparaBrancos = true;
    // Waiting means status 1, a web id longer than five characters and a date within the last
    // fifteen days.
    q->SQL = QStringList{QStringLiteral("SELECT COD_PED, IDPEDIDOWEB_PED FROM PEDIDOS P"),
                         QStringLiteral("WHERE STATUS_PED = 1 and CHAR_LENGTH(IDPEDIDOWEB_PED) > 5"),
                         QStringLiteral("and (DTHR_PED > (CURRENT_DATE-15))")};
    std::vector<PedidoAguardando> pedidos;
    for (q->ExecQuery(); !q->Eof(); q->Next())
        pedidos.push_back({q->Fields(0).AsInteger(), q->Fields(1).AsString()});
    q->Close();
    return pedidos;
}

void DesfazEscrita(TDM& dm) {
    // Rollback errors are swallowed because this runs on error paths, where a second exception
    // would replace the message being shown.
    try {
        if (dm.TransWrite.Active()) dm.TransWrite.Rollback();
    } catch (const std::exception&) {
        // The transaction is dropped with its handle all the same.
    }
}

// A reply of the table script as its reader walks it: the document stays alive with the reader.
struct RetornoLido {
    // documento is declared before tabela, so it is built first and outlives the reader opened on
    // it.
    RetornoLido(const QString& retorno, std::string_view tag) : documento(retorno.toUtf8()) {
        tabela.Abre(documento, tag);
    }
    const QByteArray documento;
    TabelaJSON tabela;
};

// One of the data module's write statements, given its lines.
Consulta& ComLinhas(Consulta& q, const QStringList& linhas) {
    // The query objects belong to the data module and are reused, so the previous statement is
    // closed before its lines are replaced.
    q.Close();
    q.SQL = linhas;
    return q;
}

} // namespace

bool GravarRetornoPedido(Contexto& ctx, TDM& dm, const QString& retorno, int codPedido) {
    // The enum values index campos, so both lists must keep the same order.
    enum { TOTAL_ATENDIDO, TOTAL_ST, NUM_NFE, CHAVE_NFE };
    static const CamposJSON campos = {"TOTAL_ATENDIDO", "TOTAL_ST", "NUM_NFE", "CHAVE_NFE"};
    try {
        RetornoLido lido(retorno, "RET_PEDIDOS");
        Consulta& q = ComLinhas(
            dm.QryExec,
            {QStringLiteral("UPDATE PEDIDOS P"), QStringLiteral("SET P.STATUS_PED = :STATUS,"),
             QStringLiteral("P.TOTALAT_PED = :TOTATPED,"), QStringLiteral("P.ST_PED = :ST,"),
             QStringLiteral("P.TOTALNT_PED = :TOTALNT_PED,"), QStringLiteral("P.CODNF_PED = :CODNF,"),
             QStringLiteral("P.CHAVENFE_PED = :CHAVENFE"), QStringLiteral("WHERE P.COD_PED = :CODPED")});
        RegistroJSON r(campos);
        while (lido.tabela.Proximo(r)) {
            const Currency atendido = r.Decimal(TOTAL_ATENDIDO);
            const Currency st = r.Decimal(TOTAL_ST);
            const int numNfe = TextoParaInteiro(r.Texto(NUM_NFE));
            const QString chave = r.Texto(CHAVE_NFE);
            q.ParamByName("CODPED") = codPedido;
            q.ParamByName("TOTATPED") = atendido;
            q.ParamByName("ST") = st;
            q.ParamByName("CODNF") = numNfe;
            // The NF-e total is attended plus ST only when there is an invoice. For example,
            // 100.00 attended, 5.50 ST and invoice 1234 store 105.50, while invoice 0 stores zero.
            q.ParamByName("TOTALNT_PED") = numNfe > 0 ? atendido + st : Currency();
            // An attended total above zero marks the order invoiced; zero or a missing value marks
            // it not attended.
            q.ParamByName("STATUS") =
                atendido > Currency() ? int(StatusPedidoFaturado) : int(StatusNaoAtendido);
            q.ParamByName("CHAVENFE") = chave;
            // With several elements only the last one's values stand.
            if (dm.TransWrite.Active()) dm.TransWrite.Rollback();
            // The transaction is left open on return, and the caller commits it after the items or
            // it is rolled back later. An empty array writes nothing and still returns true.
            dm.TransWrite.StartTransaction();
            q.ExecQuery();
        }
        return true;
    } catch (const std::exception& e) {
        DesfazEscrita(dm);
        ctx.ui.MsgErro(QStringLiteral("Erro ao Processar Retorno de Pedidos!\r") + TextoDoErro(e) +
                       QStringLiteral("\rPED.: ") + QString::number(codPedido));
        return false;
    }
}

bool GravarRetornoItensPedido(Contexto& ctx, TDM& dm, const QString& retorno, int codPedido) {
    enum { PRODUTO, QUANT_ATENDIDA, PRECO_ATENDIDO };
    static const CamposJSON campos = {"PRODUTO", "QUANT_ATENDIDA", "PRECO_ATENDIDO"};
    // Kept outside the try so the error box can name the item being written when the error struck.
    // It is empty when that element had no PRODUTO.
    QString produto;
    try {
        RetornoLido lido(retorno, "RET_ITENS_PEDIDO");
        Consulta& q = ComLinhas(
            dm.QryExec2,
            {QStringLiteral("UPDATE PEDITENS P SET "), QStringLiteral("P.QNTAT_PI = :QNT, "),
             QStringLiteral("P.PRECOAT_PI = :PRECO, "), QStringLiteral("P.SUBTOTAL_PI = :SUBTOTAL_PI"),
             QStringLiteral("WHERE (P.CODPED_PI = :CODPED) AND (P.CODPROD_PI = :CODPR)")});
        RegistroJSON r(campos);
        while (lido.tabela.Proximo(r)) {
            produto = r.Tem(PRODUTO) ? r.Texto(PRODUTO) : QString();
            const int codProduto = r.Inteiro(PRODUTO);
            const Currency qnt = r.Decimal(QUANT_ATENDIDA);
            const Currency preco = r.Decimal(PRECO_ATENDIDO);
            q.ParamByName("QNT") = qnt;
            q.ParamByName("PRECO") = preco;
            q.ParamByName("SUBTOTAL_PI") = qnt * preco; // four decimals, halves to even
            q.ParamByName("CODPED") = codPedido;
            q.ParamByName("CODPR") = codProduto;
            // Joins the header's open transaction; a new one starts only when the header wrote
            // nothing.
            if (!dm.TransWrite.Active()) dm.TransWrite.StartTransaction();
            q.ExecQuery();
        }
        return true;
    } catch (const std::exception& e) {
        DesfazEscrita(dm);
        ctx.ui.MsgErro(QStringLiteral("Erro ao Processar Retorno dos Itens do Pedido!\r") + TextoDoErro(e) +
                       QStringLiteral("\rPED.: ") + QString::number(codPedido) + QStringLiteral("\rPROD.: ") +
                       produto);
        return false;
    }
}

bool ProcessarRetornoPedidos(Contexto& ctx, TDM& dm) {
    int falhas = 0;
    QString erroBusca;
    try {
        ctx.ui.MostraDica(QStringLiteral("Buscando Pedidos do Banco de Dados Local..."));
        for (const PedidoAguardando& p : PedidosAguardandoRetorno(dm)) {
            const QString n = QString::number(p.COD_PED);
            // After a failed order the transaction still holds its uncommitted updates.
            if (dm.TransWrite.Active()) dm.TransWrite.Rollback();
            ctx.ui.MostraDica(QStringLiteral("Buscando Retorno do Pedido ") + n);
            QString retorno;
            // retorno is reused for the item reply below. erroBusca is shared by every fetch of
            // the run, and the final warning shows what it holds at that point.
            GetDadosMySQL(ctx, QStringLiteral("RET_PEDIDOS"), QStringLiteral("ZUNA_RET_PEDIDOS_ERP"), retorno,
                          erroBusca, true, 1, p.IDPEDIDOWEB_PED);
            if (retorno == QLatin1String("-9")) continue; // no return yet
            ctx.ui.MostraDica(QStringLiteral("Processando Retorno do Pedido ") + n);
            if (!GravarRetornoPedido(ctx, dm, retorno, p.COD_PED)) {
                ++falhas;
                continue;
            }
            ctx.ui.MostraDica(QStringLiteral("Buscando Retorno dos Itens Pedido ") + n);
            GetDadosMySQL(ctx, QStringLiteral("RET_ITENS_PEDIDO"),
                          QStringLiteral("ZUNA_RET_PEDIDO_ITENS_ERP"), retorno, erroBusca, true, 1,
                          p.IDPEDIDOWEB_PED);
            ctx.ui.MostraDica(QStringLiteral("Processando Retorno dos Itens Pedido ") + n);
            if (GravarRetornoItensPedido(ctx, dm, retorno, p.COD_PED))
                dm.TransWrite.Commit(); // header and items become visible together
            else
                ++falhas;
        }
        // Rolls back whatever is still open after the loop, which is the last order's writes when
        // that order failed.
        DesfazEscrita(dm);
    } catch (const std::exception& e) {
        DesfazEscrita(dm);
        ctx.ui.MsgErro(QStringLiteral("Ocorreu um erro ao processar o retorno dos pedidos.\rErro: ") +
                       TextoDoErro(e));
        return false;
    }
    // One warning covers the whole run and gives the number of failed orders.
    if (falhas > 0)
        ctx.ui.MsgAviso(QStringLiteral("Atenção:\rOcorreu Algum Erro ao Tentar Buscar o Retorno de ") +
                        QString::number(falhas) + QStringLiteral(" PEDIDO(S).") + QStringLiteral("\r") +
                        QStringLiteral("Erro: ") + erroBusca);
    return falhas == 0;
}
