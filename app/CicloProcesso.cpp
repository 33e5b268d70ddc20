#include "app/CicloProcesso.h"
#include "app/Caminhos.h"
#include "app/DadosDistribuidora.h"
#include "app/FormatosProcesso.h"
#include "common/Contexto.h"
#include "common/Versao.h"
#include "config/Configuracao.h"
#include "db/TDM.h"
#include "maintenance/AtualizarSistema.h"
#include "net/SelecionaServidor.h"
#include "net/ValidaCliente.h"
#include "ordering/ListagemProdutos.h"
#include "ordering/ModosListagem.h"
#include "orders/EnviarPedidos.h"
#include "orders/RetornoPedidos.h"
#include "sync/AtualizarDadosServidor.h"

void CarregaValoresProcesso(Contexto& ctx, const QStringList& argumentos) {
    ctx.VersaoSistema = QString::fromLatin1(VersaoPrograma);
    ctx.VersaoWS = QString::fromLatin1(VersaoServicosWeb);
    DefineFormatosProcesso();
    ctx.ModoAtualizacao = !argumentos.isEmpty() && argumentos.first() == QLatin1String(ArgumentoAtualizar);
    ctx.DadosCli.Cod = 0;
    ctx.DadosCli.NTerminal = 0;
    ctx.DadosCli.VersaoMin.clear();
    ctx.DadosCli.VersaoDown.clear();
    // The version check starts the self-update when this program is older than the server asks.
    ctx.AtualizarSistema = [](Contexto& c) { AtualizarSistema(c); };
    CarregaDadosDistribuidora(ctx);
}

void PreparaArquivosProcesso(Contexto& ctx, const QString& pastaExecutavel) {
    DefineCaminhos(ctx, pastaExecutavel);
    ctx.TotalProdutos = Currency();
    ctx.TotalPedido = Currency();
    ApagaArquivosTemporarios(ctx);
    GravaIniDistribuidora(ctx);
}

void SequenciaInicial(Contexto& ctx, TDM& dm, ListagemProdutos* lista) {
    ctx.ui.MantemJanelaViva();
    if (ctx.ModoAtualizacao) {
        ctx.BloqueiaSistema(QStringLiteral("04"));
        AtualizarSistema(ctx);
        return;
    }
    // An unreadable archive is reported there and leaves the client code 0: the login asks.
    CarregaConfiguracao(ctx);
    if (!SelecionaServidor(ctx)) {
        ctx.BloqueiaSistema(QStringLiteral("06"));
        return;
    }
    if (!dm.ConectaBanco()) {
        ctx.BloqueiaSistema(QStringLiteral("07"));
        return;
    }
    if (!ValidaCliente(ctx, false)) {
        ctx.BloqueiaSistema(QStringLiteral("11"));
        return;
    }
    GravaConfiguracao(ctx);
    ctx.ui.AtualizaBarraStatus();
    if (!AtualizarDadosServidor(ctx, dm, lista, false)) {
        ctx.BloqueiaSistema(QStringLiteral("12"));
        return;
    }
    ctx.ui.TrazerParaFrente();
    // An order left typed at the last close comes back in view; otherwise the promotions, or
    // everything when there are none.
    if (lista) {
        lista->SelecionaFiltro(ctx.TotalProdutos > Currency() ? ModoPedido : ModoPromocao);
        if (dm.TBProd.IsEmpty()) lista->SelecionaFiltro(ModoTodos);
    }
    ctx.ui.FocaGradeProdutos();
}

bool AtualizarDadosServidor(Contexto& ctx, TDM& dm, ListagemProdutos* lista, bool selecionaServidor) {
    PassosCiclo passos;
    passos.ProcessarRetornoPedidos = [&ctx, &dm] { return ProcessarRetornoPedidos(ctx, dm); };
    passos.EnviarPedidos = [&ctx, &dm] { return EnviarPedidos(ctx, dm); };
    passos.BuscarProdutos = [lista] {
        if (lista) lista->BuscarProdutos(-1, true);
    };
    // Closing the product list would drop a quantity typed but not yet posted.
    if (lista) lista->PostaPendente();
    return ::AtualizarDadosServidor(ctx, dm, passos, selecionaServidor);
}

void EncerraProcesso(Contexto& ctx, TDM& dm) {
    if (dm.TransRead.Active()) {
        // Closing goes on whatever the engine says.
        try {
            dm.TransRead.Rollback();
        } catch (...) {
        }
    }
    GravaConfiguracao(ctx);
    ApagaArquivosTemporarios(ctx);
}
