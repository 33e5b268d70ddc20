#include "app/paginas/PaginasPrograma.h"
#include "app/CicloProcesso.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Contexto.h"
#include "ordering/ui/PedidoJanela.h"
#include "ordering/ui/ProdutosJanela.h"
#include "orders/ui/ComandosPedidoJanela.h"
#include "orders/ui/PedidosJanela.h"
#include "photos/ui/FotosJanela.h"

void LigaPaginasPrograma(TFrmPrinc& janela, TDM& dm) {
    ProdutosJanela* produtos = LigaProdutos(janela, dm);
    // The start-up and the update cycle list the products through it.
    janela.Ctx().Listagem = &produtos->Lista();
    LigaFotos(janela, dm);
    LigaPedidos(janela, dm, [produtos] { produtos->Lista().BuscarProdutos(-1, true); });
    // The order buttons and the order commands share the steps of the later layers.
    PedidoJanela* pedido = LigaPedido(janela, dm, *produtos);
    pedido->Passos().AtualizarDadosServidor = [&ctx = janela.Ctx()](bool selecionaServidor) {
        return AtualizarDadosServidor(ctx, selecionaServidor);
    };
    LigaComandosPedido(janela, dm, pedido->Passos());
}
