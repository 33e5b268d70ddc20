/*
 * Runs a fetch so its error text lands in MsgErroSQL, shown in a box only when not empty.
 */
#include "sync/BuscaTabela.h"

#include "common/Contexto.h"

bool BuscaMostrandoErro(Contexto& ctx, const BuscaTabela& busca, const PedidoTabela& pedido,
                        QByteArray& documento) {
    if (busca(pedido, documento, ctx.MsgErroSQL)) return true;
    if (!ctx.MsgErroSQL.isEmpty()) ctx.ui.MsgErro(ctx.MsgErroSQL);
    return false;
}
