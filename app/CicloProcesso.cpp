#include "app/CicloProcesso.h"
#include "app/Caminhos.h"
#include "app/DadosDistribuidora.h"
#include "app/FormatosProcesso.h"
#include "common/Contexto.h"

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
}

void EncerraProcesso(Contexto& ctx) {
    ApagaArquivosTemporarios(ctx);
}
