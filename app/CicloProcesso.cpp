#include "app/CicloProcesso.h"
#include "app/Caminhos.h"
#include "app/DadosDistribuidora.h"
#include "app/FormatosProcesso.h"
#include "common/Contexto.h"
#include "config/Configuracao.h"
#include "db/TDM.h"

void CarregaValoresProcesso(Contexto& ctx, const QStringList& argumentos) {
    ctx.VersaoSistema = QStringLiteral("2.0.21");
    ctx.VersaoWS = QStringLiteral("v1.00.069");
    DefineFormatosProcesso();
    ctx.ModoAtualizacao = !argumentos.isEmpty() && argumentos.first() == QLatin1String(ArgumentoAtualizar);
    ctx.DadosCli.Cod = 0;
    ctx.DadosCli.NTerminal = 0;
    ctx.DadosCli.VersaoMin.clear();
    ctx.DadosCli.VersaoDown.clear();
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
        // The self-update takes over from here.
        ctx.BloqueiaSistema(QStringLiteral("04"));
        return;
    }
    // An unreadable archive is reported there and leaves the client code 0.
    CarregaConfiguracao(ctx);
    // Server, database, login and the first update join here, each locking on failure.
    ctx.ui.AtualizaBarraStatus();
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
