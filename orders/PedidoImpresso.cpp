/*
 * Fills a PedidoImpresso for the printed forms, either from the order being typed or from a
 * recorded order. LePedidoImpresso clears the struct and copies the pharmacy and distributor from
 * ctx.DadosCli. It then reads the header (live totals for the typed order, the PEDIDOS row
 * otherwise) and then the items. A database exception ends it with false and its text in erro.
 * Both item statements return the same ten columns in the same order, so one loop reads either.
 */
#include "orders/PedidoImpresso.h"
#include "common/Contexto.h"
#include "db/ErroBanco.h"
#include "db/FormatoExibicao.h"
#include "db/RotinasBanco.h"
#include "db/StatusPedido.h"
#include "ordering/TotaisPedido.h"

namespace {

// A NULL column gives no value, so an item the distributor never returned is kept apart from one
// returned as zero.
std::optional<Currency> Opcional(const Valor& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsCurrency();
}

QString Dinheiro(const Valor& v) {
    return FormataNumero(v, QStringLiteral("#,##0.00"));
}

void LeItens(TDM& dm, int numero, PedidoImpresso& p) {
    auto q = NewQRY(dm, false, false);
    q->AparaBrancos = true;
    // The typed order has no returned quantity or price, so columns 5 and 7 are NULL and QntAt and
    // PrecoAt stay empty. Its ST is the quantity times the unit VLRST, with a missing VLRST
    // counting as zero.
    if (numero == PedidoEmDigitacao) {
        q->SQL = {
            "SELECT COD, CODBARRA, NOME, FABRICANTE, QNT, NULL, PRECOFINAL, NULL, QNT * COALESCE(VLRST, 0),",
            "SUBTOTAL FROM PRODUTOS WHERE QNT > 0 ORDER BY NOME"};
    } else {
        // Items whose product left the catalogue are printed too, without a name.
        q->SQL = {
            "SELECT PI.CODPROD_PI, P.CODBARRA, P.NOME, P.FABRICANTE, PI.QNT_PI, PI.QNTAT_PI, PI.PRECO_PI,",
            "PI.PRECOAT_PI, PI.ST_PI, PI.SUBTOTAL_PI FROM PEDITENS PI",
            "LEFT JOIN PRODUTOS P ON P.COD = PI.CODPROD_PI",
            "WHERE PI.CODPED_PI = :COD ORDER BY P.NOME NULLS LAST, PI.CODPROD_PI"};
        q->ParamByName("COD") = numero;
    }
    // Fields are read by position, so each column list above must keep this order.
    for (q->ExecQuery(); !q->Eof(); q->Next()) {
        ItemImpresso i;
        i.Cod = q->Fields(0).AsInteger();
        i.CodBarra = q->Fields(1).AsString().trimmed();
        i.Nome = q->Fields(2).AsString().trimmed();
        i.Fabricante = q->Fields(3).AsString().trimmed();
        i.Qnt = q->Fields(4).AsCurrency();
        i.QntAt = Opcional(q->Fields(5));
        i.Preco = q->Fields(6).AsCurrency();
        i.PrecoAt = Opcional(q->Fields(7));
        i.ST = q->Fields(8).AsCurrency();
        i.Subtotal = q->Fields(9).AsCurrency();
        p.Itens.push_back(std::move(i));
    }
}

void LeCabecalhoEmDigitacao(Contexto& ctx, TDM& dm, PedidoImpresso& p) {
    p.Situacao = QStringLiteral("Em Digitação");
    p.DataHora = QDateTime::currentDateTime();
    const TotaisPedido t = LeTotaisPedido(dm);
    const RotulosTotais r = TextosTotais(t, ctx.DadosCli.AplicarST);
    // Each window label is split at its first ':' into caption and value, so "Total: 1.234,50"
    // gives ("Total", "1.234,50").
    for (const QString& rotulo : {r.LbQntItens, r.LbTotProd, r.LbTotST, r.LbTotal}) {
        const qsizetype dois = rotulo.indexOf(u':');
        p.Totais.emplace_back(rotulo.left(dois), rotulo.mid(dois + 1).trimmed());
    }
}

bool LeCabecalhoGravado(TDM& dm, int numero, PedidoImpresso& p, QString& erro) {
    auto q = NewQRY(dm, false, false);
    q->AparaBrancos = true;
    q->SQL = {"SELECT CODCLI, DTHR_PED, TOTAL_PED, TOTALAT_PED, ST_PED, TOTALNT_PED, STATUS_PED,",
              "IDPEDIDOWEB_PED, CONDPGTO_PED, OBS_PED, CODNF_PED FROM PEDIDOS WHERE COD_PED = :COD"};
    q->ParamByName("COD") = numero;
    q->ExecQuery();
    if (q->Eof()) {
        erro = QStringLiteral("Pedido %1 Não Encontrado.").arg(numero);
        return false;
    }
    // The client code stored with the order replaces the one copied from DadosCli.
    p.CodCli = q->Fields(0).AsInteger();
    p.DataHora = q->Fields(1).AsDateTime();
    p.Situacao = q->Fields(6).IsNull() ? QString() : TextoStatusPedido(q->Fields(6).AsInteger());
    p.IdWeb = q->Fields(7).AsString().trimmed();
    p.CondPgto = q->Fields(8).AsString().trimmed();
    p.Obs = q->Fields(9).AsString().trimmed();
    // The order and ST totals always appear. The attended and NF-e totals appear only when not
    // NULL, and the invoice number only when above zero.
    p.Totais = {{QStringLiteral("Tot. Pedido"), Dinheiro(q->Fields(2))},
                {QStringLiteral("Tot. ST"), Dinheiro(q->Fields(4))}};
    if (!q->Fields(3).IsNull())
        p.Totais.emplace_back(QStringLiteral("Tot. Atendido"), Dinheiro(q->Fields(3)));
    if (!q->Fields(5).IsNull()) p.Totais.emplace_back(QStringLiteral("Tot NFe"), Dinheiro(q->Fields(5)));
    if (q->Fields(10).AsInteger() > 0)
        p.Totais.emplace_back(QStringLiteral("Num NFe"), q->Fields(10).AsString());
    return true;
}

} // namespace

bool PedidoImpresso::TemRetorno() const {
    // Any single item with a returned quantity or price is enough. The typed order never has one,
    // since its columns are NULL.
    for (const ItemImpresso& i : Itens)
        if (i.QntAt || i.PrecoAt) return true;
    return false;
}

bool LePedidoImpresso(Contexto& ctx, TDM& dm, int numero, PedidoImpresso& pedido, QString& erro) {
    // Cleared so nothing from an earlier read survives, even when this read fails.
    pedido = {};
    pedido.Numero = numero;
    pedido.NomeCli = ctx.DadosCli.NomeCli;
    pedido.CNPJCli = ctx.DadosCli.CNPJCli;
    pedido.CodCli = ctx.DadosCli.Cod;
    pedido.NomeDistrib = ctx.DadosCli.NomeDistrib;
    pedido.FoneDistrib = ctx.DadosCli.FoneDistrib;
    try {
        if (numero == PedidoEmDigitacao)
            LeCabecalhoEmDigitacao(ctx, dm, pedido);
        else if (!LeCabecalhoGravado(dm, numero, pedido, erro))
            return false;
        LeItens(dm, numero, pedido);
        return true;
    } catch (const std::exception& e) {
        erro = QStringLiteral("Erro ao Ler o Pedido do Banco de Dados Local!\rErro: ") + TextoDoErro(e);
        return false;
    }
}

QString TituloPedido(const PedidoImpresso& pedido) {
    return pedido.Numero == PedidoEmDigitacao ? QStringLiteral("Pedido em Digitação")
                                              : QStringLiteral("Pedido %1").arg(pedido.Numero);
}
