/*
 * Carries out the order commands on the current row of dm_.QryPed and on the products in TBProd.
 * Re-send and cancel change STATUS_PED through SQL, then run the send and list steps from passos_.
 * Each of those steps may be empty, and every call checks it first. The import copies the current
 * order's item quantities into the products by position and then switches the product panel to the
 * order view. The maintenance commands delete rows, then refresh the list or the catalogue.
 */
#include "orders/ComandosPedido.h"
#include "common/Contexto.h"
#include "common/Texto.h"
#include "db/ErroBanco.h"
#include "db/RotinasBanco.h"
#include "db/StatusPedido.h"
#include "db/TDM.h"
#include "ordering/ModosListagem.h"
#include "ordering/PainelProdutos.h"

ComandosPedido::ComandosPedido(Contexto& ctx, TDM& dm, PainelProdutos& painel, PassosPedido& passos)
    : ctx_(ctx), dm_(dm), painel_(painel), passos_(passos) {}

bool ComandosPedido::TemPedidoAtual() const {
    // A closed or empty query means there is no current order.
    return dm_.QryPed.Active() && !dm_.QryPed.IsEmpty();
}

int ComandosPedido::PedidoAtual() const {
    // No check here: every caller checks TemPedidoAtual first.
    return dm_.QryPed.FieldByName(QStringLiteral("COD_PED")).AsInteger();
}

ItensMenuPedido ComandosPedido::PopupMenu3Popup() const {
    ItensMenuPedido itens;
    // Without a current order there is nothing to re-send or cancel (an empty status is no 0).
    if (!TemPedidoAtual()) return itens;
    const Valor status = dm_.QryPed.FieldByName(QStringLiteral("STATUS_PED"));
    // A null status is read as StatusCancelado.
    const int s = status.IsNull() ? StatusCancelado : status.AsInteger();
    itens.ReEnviar = s == StatusAguardandoEnvio || s == StatusAguardandoRetorno;
    itens.Cancelar = s == StatusAguardandoEnvio;
    // Importing is offered for any current order, whatever its status.
    itens.Importar = true;
    return itens;
}

void ComandosPedido::EnviarPedidos() {
    // An empty step does nothing.
    if (passos_.EnviarPedidos) passos_.EnviarPedidos();
}

void ComandosPedido::ListarPedidos() {
    if (passos_.ListarPedidos) passos_.ListarPedidos();
}

void ComandosPedido::ReEnviaressePedido1Click() {
    if (!TemPedidoAtual()) return;
    if (!ctx_.ui.MsgConfirma(QStringLiteral("Tem Certeza?"), true)) return;
    // The order keeps its web id, so it goes again under the same id and file names.
    ExecuteSQL(dm_,
               QStringLiteral("UPDATE PEDIDOS SET STATUS_PED = 0 WHERE STATUS_PED = 1 AND COD_PED = ") +
                   QString::number(PedidoAtual()),
               ctx_.MsgErroSQL);
    EnviarPedidos();
}

void ComandosPedido::CancelarPedidoNo1Click() {
    if (!TemPedidoAtual()) return;
    // Only an order not yet sent can be cancelled here.
    ExecuteSQL(dm_,
               QStringLiteral("Update PEDIDOS SET Status_Ped= -1 Where Status_Ped = 0 and Cod_Ped=") +
                   QString::number(PedidoAtual()),
               ctx_.MsgErroSQL);
    EnviarPedidos();
    // The list shows the cancelled state even when the upload sent nothing.
    ListarPedidos();
}

QString ComandosPedido::CopiaQuantidades(int& copiados) {
    const DataSet& itens = dm_.QryPedItens;
    DataSet& prod = dm_.TBProd;
    // Field positions are looked up once, before the loop.
    const int campoProd = itens.IndiceCampo(QStringLiteral("CODPROD_PI"));
    const int campoQnt = itens.IndiceCampo(QStringLiteral("QNT_PI"));
    QString faltantes;
    // The count starts at zero, even if the copy throws.
    copiados = 0;
    // Read by position, so the item grid does not follow every row.
    for (int i = 0; i < itens.RecordCount(); ++i) {
        const Valor cod = itens.ValorEm(i, campoProd);
        // Locate moves TBProd to the product with that code. If TBProd is closed, every item is
        // reported as missing.
        if (prod.Active() && prod.Locate(QStringLiteral("COD"), cod.AsInteger())) {
            prod.Edit();
            // The quantity is copied as a 64-bit integer, and each product is posted on its own.
            prod.SetField(QStringLiteral("QNT"), itens.ValorEm(i, campoQnt).AsInt64());
            prod.Post();
            ++copiados;
        } else {
            // Each missing code is added with a leading ", ", which the caller strips.
            faltantes += QStringLiteral(", ") + cod.AsString();
        }
    }
    return faltantes;
}

void ComandosPedido::ImportarItensdoPedido1Click() {
    // The panel is cleared and set to list all products before the confirmation, and it stays that
    // way if the user declines.
    painel_.LimpaPesquisa();
    painel_.Marca(ModoTodos);
    // Confirmation is asked only when the order being typed already has a products total above
    // zero.
    if (ctx_.TotalProdutos > Currency() &&
        !ctx_.ui.MsgConfirma(
            QStringLiteral("Já Existe Um Pedido Em Aberto. Neste Caso as Quantidades Serão "
                           "Substituídas Pelas Quantidades Informadas no Pedido que Está Sendo "
                           "Importado.\r\rDeseja Continuar?"),
            true))
        return;
    // Checked after the confirmation, so an order with no items still asks first.
    if (!dm_.QryPedItens.Active() || dm_.QryPedItens.IsEmpty()) {
        ctx_.ui.MsgAviso(QStringLiteral("Nenhum Produto para Importar."));
        return;
    }
    int copiados = 0;
    QString faltantes;
    try {
        faltantes = CopiaQuantidades(copiados);
    } catch (const std::exception& e) {
        // An exception in the middle of an edit cancels that pending edit. Products already posted
        // keep their new quantities.
        if (dm_.TBProd.State() == EstadoDataSet::Editando) dm_.TBProd.Cancel();
        ctx_.ui.MsgErro(TextoDoErro(e));
        return;
    }
    // ", 12, 34" becomes "12, 34" here; the suffix step covers a trailing comma.
    faltantes = RetiraPrefixo(QStringLiteral(","), faltantes).trimmed();
    faltantes = RetiraSufixo(QStringLiteral(","), faltantes).trimmed();
    // The product page and the order view appear only when at least one quantity was copied.
    if (copiados > 0) {
        if (passos_.MostraPaginaProdutos) passos_.MostraPaginaProdutos();
        painel_.Marca(ModoPedido);
    }
    if (!faltantes.isEmpty())
        ctx_.ui.MsgAviso(QStringLiteral("Os Produtos ") + faltantes +
                         QStringLiteral(" Não Foram Importados."));
}

void ComandosPedido::LimparTodosPedidosConcludos1Click() {
    // Their items go with them (the database deletes them with the order).
    ExecuteSQL(dm_, QStringLiteral("Delete From Pedidos Where (Not Status_PED in (-1,0,1))"),
               ctx_.MsgErroSQL);
    // Any order older than 30 days goes as well, whatever its status.
    ExecuteSQL(dm_, QStringLiteral("Delete From Pedidos Where (DTHR_PED < (CURRENT_DATE-30))"),
               ctx_.MsgErroSQL);
    ListarPedidos();
}

void ComandosPedido::ExcluirProdutos1Click() {
    // The products are deleted before the catalogue is downloaded again.
    ExecuteSQL(dm_, QStringLiteral("Delete From Produtos"), ctx_.MsgErroSQL);
    if (passos_.AtualizarDadosServidor)
        passos_.AtualizarDadosServidor(true);
    else
        dm_.TBProd.Close(); // no cycle to download them again: at least show none
}
