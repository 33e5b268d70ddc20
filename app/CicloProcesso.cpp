#include "app/CicloProcesso.h"
#include "app/Caminhos.h"
#include "app/DadosDistribuidora.h"
#include "app/FormatosProcesso.h"
#include "common/Contexto.h"
#include "config/Configuracao.h"
#include "db/TDM.h"
#include "maintenance/AtualizarSistema.h"
#include "net/SelecionaServidor.h"
#include "net/ValidaCliente.h"

void CarregaValoresProcesso(Contexto& ctx, const QStringList& argumentos) {
    ctx.VersaoSistema = QStringLiteral("2.0.21");
    ctx.VersaoWS = QStringLiteral("v1.00.069");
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

void SequenciaInicial(Contexto& ctx) {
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
    if (!ctx.DM || !ctx.DM->ConectaBanco()) {
        ctx.BloqueiaSistema(QStringLiteral("07"));
        return;
    }
    if (!ValidaCliente(ctx, false)) {
        ctx.BloqueiaSistema(QStringLiteral("11"));
        return;
    }
    GravaConfiguracao(ctx);
    ctx.ui.AtualizaBarraStatus();
    // The first update with the server and the first product list join here.
}

void EncerraProcesso(Contexto& ctx) {
    if (ctx.DM && ctx.DM->TransRead.Active()) {
        // Closing goes on whatever the engine says.
        try {
            ctx.DM->TransRead.Rollback();
        } catch (...) {
        }
    }
    GravaConfiguracao(ctx);
    ApagaArquivosTemporarios(ctx);
}
