/*
 * Runs the order confirmation as a fixed sequence of checks, and any check may stop it with a
 * message. When all pass, it records and uploads the order; a second button clears all typed
 * quantities. The class holds references to the context, the data module, the product list and the
 * PassosPedido callbacks. Each callback is tested before it is called and is skipped or replaced
 * when empty. The checks read PRODUTOS through Consulta. ctx.TotalProdutos is taken before the
 * server update and compared after it, to detect changed prices or cut quantities.
 */
#include "ordering/ConfirmacaoPedido.h"
#include "common/Contexto.h"
#include "common/Texto.h"
#include "db/ErroBanco.h"
#include "db/FormatoExibicao.h"
#include "db/RotinasBanco.h"
#include "db/TDM.h"
#include "ordering/ConferePedido.h"
#include "ordering/GravarPedido.h"
#include "ordering/ListagemProdutos.h"
#include "ordering/ModosListagem.h"

namespace {

QString Reais(Currency v) {
    return FormataNumero(Valor(v), QStringLiteral("R$ #,0.00"));
}

// Shared opening of both out-of-stock messages: the blocking one and the one that asks.
const QString AvisoEmFalta =
    QStringLiteral("Atenção:\rAlguns Itens Adicionados no Pedido, Estão Em Falta.\r");

} // namespace

ConfirmacaoPedido::ConfirmacaoPedido(Contexto& ctx, TDM& dm, ListagemProdutos& lista, PassosPedido& passos)
    : ctx_(ctx), dm_(dm), lista_(lista), passos_(passos) {}

// Exceptions thrown by any step, including the recording and the upload, are shown here as one
// error box.
void ConfirmacaoPedido::BtnConfirmaPedClick() {
    try {
        Confirma();
    } catch (const std::exception& e) {
        // What no step reports itself (a failing post or order number) ends the confirmation here.
        ctx_.ui.MsgErro(TextoDoErro(e));
    }
}

void ConfirmacaoPedido::MostraPaginaProdutos() {
    if (passos_.MostraPaginaProdutos) passos_.MostraPaginaProdutos();
}

void ConfirmacaoPedido::PostaQuantidadePendente() {
    DataSet& prod = dm_.TBProd;
    // Posting commits a quantity still being edited, so the SQL checks that follow see it.
    if (prod.State() == EstadoDataSet::Editando) prod.Post();
}

// Each check selects 1 when a row matches. Valor(0) is passed as the default, and the code treats
// 0 as "no row".
bool ConfirmacaoPedido::Consulta(const QString& sql, int& valor) {
    const Valor v = GetCampoSelect(dm_, sql, Valor(0));
    // GetCampoSelect answers an empty text after showing its error box.
    if (v.Tipo() == TipoValor::Texto) return false;
    valor = v.AsInteger();
    return true;
}

void ConfirmacaoPedido::Confirma() {
    // A failing client check ends silently here; VerificaCliente shows its own error.
    if (passos_.VerificaCliente && !passos_.VerificaCliente()) return;

    PostaQuantidadePendente();
    DataSet& prod = dm_.TBProd;
    if (!prod.Active()) prod.Open();
    if (!prod.IsEmpty()) {
        const int linha = prod.Linha();
        prod.Next();
        prod.MoveTo(linha);
    }
    lista_.AtualizaTotaisTela();
    // Taken after the screen totals are refreshed but before the server update, so ConfirmaValor
    // can tell whether the update changed the total.
    const Currency totalAnterior = ctx_.TotalProdutos;

    MostraPaginaProdutos();
    // The page and the filter switch to the order's items, so what follows is checked on the order
    // as shown.
    lista_.SelecionaFiltro(ModoPedido);

    // Prices, stock and minimums as the server has them now; the cycle lists the products again.
    if (passos_.AtualizarDadosServidor) {
        // A failed or cancelled update stops the confirmation. The fallback below only lists the
        // products again.
        if (!passos_.AtualizarDadosServidor(true)) return;
    } else {
        lista_.BuscarProdutos(-1, true);
    }

    int v = 0;
    if (!Consulta(QStringLiteral("SELECT 1 FROM PRODUTOS WHERE (QNT>0)"), v)) return;
    if (v == 0) {
        ctx_.ui.MsgAviso(QStringLiteral("Não Foi Adicionado Nenhum Produto No Pedido."));
        return;
    }
    switch (ConferePedido(ctx_, dm_)) {
    case ResultadoConferencia::Recusado:
        return;
    case ResultadoConferencia::ItensRetirados:
        // The grid and the totals follow; the order may be empty now.
        lista_.BuscarProdutos(-1, true);
        if (!Consulta(QStringLiteral("SELECT 1 FROM PRODUTOS WHERE (QNT>0)"), v)) return;
        if (v == 0) {
            ctx_.ui.MsgAviso(QStringLiteral("Não Foi Adicionado Nenhum Produto No Pedido."));
            return;
        }
        break;
    case ResultadoConferencia::Confere:
        break;
    }

    // Qntmax 0 means the product has no limit, so only positive limits are compared.
    if (!Consulta(QStringLiteral("SELECT 1 FROM PRODUTOS WHERE (QNT>0) and (Qntmax>0) and (QNT>Qntmax)"), v))
        return;
    if (v > 0) {
        ctx_.ui.MsgAviso(QStringLiteral(
            "Atenção:\rAlguns Itens Adicionados no Pedido Ultrapassam o Limite de Quantidade. Verifique."));
        return;
    }

    if (!Consulta(QStringLiteral("SELECT 1 FROM PRODUTOS WHERE (QNT>0) and (ESTOQUE2='Falta')"), v)) return;
    if (v > 0) {
        // Pode_Sem_Estoque decides between blocking and asking. Without it, the items must be
        // taken out by hand.
        if (!ctx_.DadosParametros.Pode_Sem_Estoque) {
            ctx_.ui.MsgAviso(AvisoEmFalta + QStringLiteral("É Necessário Retirá-los do Pedido!"));
            return;
        }
        if (!ctx_.ui.MsgConfirma(AvisoEmFalta + QStringLiteral("Deseja Enviar o Pedido Mesmo Assim?"), true))
            return;
    }

    // A second order of the day that is not cancelled is a complement.
    if (!Consulta(
            QStringLiteral("SELECT First 1 1 from PEDIDOS p where cast(p.DTHR_PED as date) = CURRENT_DATE "
                           "and p.STATUS_PED >= 0"),
            v))
        return;
    // Only a result of 1 marks a complement. The default of 0 means no order of today with
    // STATUS_PED of 0 or more.
    const bool complemento = v == 1;

    if (!QuantidadeAcimaDoEstoque()) return;

    // The minimum depends on the complement flag, so it is worked out only after the day's orders
    // are known.
    const Currency minimo = PedidoMinimo(complemento);
    if (ctx_.TotalProdutos < minimo) {
        ctx_.ui.MsgAviso(
            QStringLiteral("Atenção:\rÉ Necessário Um Pedido Mínimo (Valor Dos Produtos) de R$") +
            FormataNumero(Valor(minimo), QStringLiteral("#,0.00")));
        return;
    }
    if (!ConfirmaValor(totalAnterior)) return;

    int codCondicao = -1;
    QString textoCondicao, observacao;
    // codCondicao keeps -1 unless the dialog is confirmed; a cancel stops here, before anything is
    // recorded.
    if (!DefineCondicaoPagamento(complemento, codCondicao, textoCondicao, observacao)) return;
    int numero = 0;
    if (!GravarPedido(ctx_, dm_, numero, codCondicao, textoCondicao, observacao)) return;
    // Sends every waiting order, this one included; one that fails waits for the next cycle.
    if (passos_.EnviarPedidos) passos_.EnviarPedidos();
    // The full list comes back only after a successful recording. Every earlier stop leaves the
    // order filter on.
    lista_.SelecionaFiltro(ModoTodos);
}

// Returns true when no quantity exceeds the stock or the user accepts a partial delivery. Without
// Pode_Sem_Estoque, the quantities are cut to the stock (QNT 10 with Estoque 4 becomes 4). The
// list and totals are then rebuilt, so the cut shows as a changed total in ConfirmaValor.
bool ConfirmacaoPedido::QuantidadeAcimaDoEstoque() {
    int v = 0;
    if (!Consulta(QStringLiteral("SELECT 1 FROM PRODUTOS WHERE (QNT>0) and (QNT>Estoque)"), v)) return false;
    if (v == 0) return true;
    if (!ctx_.ui.MsgConfirma(
            QStringLiteral("Atenção:\rAlguns Itens Adicionados, Possuem uma Quantidade Pedida\r"
                           "Maior Do que o Estoque Disponível.\rO Pedido Será Atendido "
                           "Parcialmente.\rDeseja Confirmar o Pedido Mesmo Assim?"),
            true))
        return false;
    // A failing cut leaves the shortfall to the distributor; its error stays in MsgErroSQL.
    if (!ctx_.DadosParametros.Pode_Sem_Estoque)
        ExecuteSQL(dm_, QStringLiteral("UPDATE PRODUTOS SET QNT=Estoque WHERE (QNT>0) and (QNT>Estoque)"),
                   ctx_.MsgErroSQL);
    if (passos_.ListarPedidos)
        passos_.ListarPedidos();
    else
        lista_.BuscarProdutos(-1, true);
    lista_.AtualizaTotaisTela();
    return true;
}

// The first positive value wins: the complement minimum (only for a complement), then the client's
// own minimum, then the general one. A complement with ValMinCompl 0 and VlrMinPed 150 needs 150.
Currency ConfirmacaoPedido::PedidoMinimo(bool complemento) const {
    const TDadosParametros& p = ctx_.DadosParametros;
    if (complemento && p.ValMinCompl > Currency()) return p.ValMinCompl;
    if (ctx_.DadosCli.VlrMinPed > Currency()) return ctx_.DadosCli.VlrMinPed;
    return p.ValMinPed;
}

bool ConfirmacaoPedido::ConfirmaValor(Currency totalAnterior) {
    // A change of price in the update, or a quantity cut to the stock, is shown before anything.
    if (ctx_.TotalProdutos != totalAnterior)
        return ctx_.ui.MsgConfirma(
            QStringLiteral("Atenção.\rHouve uma Alteração no Preço de Um ou Mais Itens do Seu Pedido.\r\r"
                           "Total de Prod. Anterior....: ") +
                Reais(totalAnterior) + QStringLiteral("\r\rTotal de Prod. Atualizados: ") +
                Reais(ctx_.TotalProdutos) + QStringLiteral("\r\rDeseja Confirmar Esse Pedido?"),
            true);
    // With no change, the question shows TotalPedido, not the products total that the minimum was
    // checked against.
    return ctx_.ui.MsgConfirma(QStringLiteral("Deseja Confirmar Esse Pedido no Valor Total de ") +
                                   Reais(ctx_.TotalPedido) + QStringLiteral(" ?"),
                               true);
}

bool ConfirmacaoPedido::DefineCondicaoPagamento(bool complemento, int& codCondicao, QString& textoCondicao,
                                                QString& observacao) {
    PedidoCondicaoPagamento pedido;
    pedido.Complemento = complemento;
    pedido.TotalProdutos = ctx_.TotalProdutos;
    pedido.TotalPedido = ctx_.TotalPedido;
    // The dialog fills the condition and observation in `pedido`. The outputs are written only
    // when it is confirmed.
    if (!ctx_.ui.DefineCondicaoPagamento(pedido)) return false;
    codCondicao = pedido.Condicao;
    textoCondicao = pedido.TextoCondicao;
    // Words capitalised, single blanks, no single quotes.
    observacao = FormataTexto(pedido.Observacao, 4);
    return true;
}

void ConfirmacaoPedido::BtnLimpaPedClick() {
    try {
        // A quantity still in the edit buffer would come back after the clearing.
        PostaQuantidadePendente();
    } catch (const std::exception& e) {
        ctx_.ui.MsgErro(TextoDoErro(e));
        return;
    }
    // The order page and filter are shown first, so the user sees what the question is about.
    MostraPaginaProdutos();
    lista_.SelecionaFiltro(ModoPedido);
    if (!ctx_.ui.MsgConfirma(QStringLiteral("Deseja Realmente Limpar Esse Pedido?"), true)) return;
    // A failed clearing leaves its message in MsgErroSQL, and the list still switches back to all
    // products.
    ExecuteSQL(dm_, QStringLiteral("UPDATE PRODUTOS SET QNT =0"), ctx_.MsgErroSQL);
    lista_.SelecionaFiltro(ModoTodos);
}
