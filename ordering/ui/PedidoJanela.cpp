#include "ordering/ui/PedidoJanela.h"
#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Contexto.h"
#include "net/ValidaCliente.h"
#include "ordering/ui/DelegateGradeProdutos.h"
#include "ordering/ui/ProdutosJanela.h"
#include "ordering/ui/TFrmDefineCPgto.h"
#include <QTableView>
#include <QToolButton>

PedidoJanela::PedidoJanela(TFrmPrinc& janela, TDM& dm, ProdutosJanela& produtos)
    : QObject(&janela), janela_(janela), confirmacao_(janela.Ctx(), dm, produtos.Lista(), passos_),
      dialogo_(new TFrmDefineCPgto(janela.Ctx(), dm, &janela)) {
    Contexto& ctx = janela.Ctx();
    passos_.VerificaCliente = [&ctx] { return VerificaCliente(ctx); };
    passos_.MostraPaginaProdutos = [&janela] { janela.Componentes().pag1->setCurrentIndex(0); };
    // The order page lists the products first; without it, the products alone.
    passos_.ListarPedidos = [&ctx, &lista = produtos.Lista()] {
        if (ctx.ListarPedidos)
            ctx.ListarPedidos();
        else
            lista.BuscarProdutos(-1, true);
    };
    janela.DialogoCondicaoPagamento = [this](PedidoCondicaoPagamento& pedido) {
        return dialogo_->Executa(pedido);
    };

    const ComponentesPrinc& c = janela.Componentes();
    connect(c.BtnConfirmaPed, &QToolButton::clicked, this, [this] {
        FechaEditorDaGrade();
        confirmacao_.BtnConfirmaPedClick();
    });
    connect(c.BtnLimpaPed, &QToolButton::clicked, this, [this] {
        FechaEditorDaGrade();
        confirmacao_.BtnLimpaPedClick();
    });
}

void PedidoJanela::FechaEditorDaGrade() {
    if (auto* d = qobject_cast<DelegateGradeProdutos*>(janela_.Componentes().GridProd->itemDelegate()))
        d->FechaEditor();
}

PedidoJanela* LigaPedido(TFrmPrinc& janela, TDM& dm, ProdutosJanela& produtos) {
    return new PedidoJanela(janela, dm, produtos);
}
