/*
 * Runs the server update cycle. It checks the client, decides between a partial and a full update
 * from the saved date of the last complete import, and reselects the server when asked. It then
 * closes TBProd and runs PassosDoServidor inside a JanelaOcupada scope, whose destructor enables
 * the window and hides the banner on return or exception. BuscarProdutos runs after that scope,
 * whatever the outcome.
 */
#include "sync/AtualizarDadosServidor.h"

#include "common/Contexto.h"
#include "db/TDM.h"
#include "net/SelecionaServidor.h"
#include "net/ValidaCliente.h"
#include "sync/AtualizarProdutos.h"
#include "sync/BuscaDoServidor.h"
#include "sync/ConfiguracoesServidor.h"

#include <cstdlib>

namespace {

constexpr qint64 MsPorHora = 3600000;
constexpr qint64 HorasParcial = 3;

// Disabled window under the banner while the server is worked with; undone on every way out.
class JanelaOcupada {
  public:
    explicit JanelaOcupada(Contexto& ctx) : ctx_(ctx) {
        ctx_.ui.HabilitaJanela(false);
        ctx_.ui.MostraAviso(QStringLiteral("Atualizando Dados Serv") +
                            QString::number(ctx_.DadosCli.Servidor) + QStringLiteral("... Aguarde!"));
    }
    ~JanelaOcupada() {
        ctx_.ui.HabilitaJanela(true);
        ctx_.ui.EscondeAviso();
    }
    JanelaOcupada(const JanelaOcupada&) = delete;
    JanelaOcupada& operator=(const JanelaOcupada&) = delete;

  private:
    Contexto& ctx_;
};

bool PassosDoServidor(Contexto& ctx, TDM& dm, const PassosCiclo& passos, bool parcial) {
    const BuscaTabela busca = BuscaDoServidor(ctx);
    if (!AtualizarConfigEmpresa(ctx, busca)) return false;
    if (!AtualizarParametros(ctx, busca)) return false;
    if (!AtualizarCondicoesPagamento(dm, busca)) return false;
    if (!AtualizarProdutos(dm, busca, parcial)) return false;
    // A missing return step is skipped; a failing one stops the cycle before any upload.
    if (passos.ProcessarRetornoPedidos && !passos.ProcessarRetornoPedidos()) return false;
    ctx.ui.AtualizaBarraStatus();
    // The upload's result is ignored, so the cycle still reports success.
    if (passos.EnviarPedidos) passos.EnviarPedidos();
    ctx.ui.MostraDica(QStringLiteral("Atualização Concluída!"));
    return true;
}

} // namespace

bool AtualizacaoParcial(const QDateTime& ultimaCompleta, const QDateTime& agora) {
    if (!ultimaCompleta.isValid()) return false;
    // Integer division: last full update at 10:00 and now 13:59 gives 14,340,000 ms / 3,600,000 =
    // 3, so partial; at 14:00 it gives 4, so full. llabs makes a date in the future count the same
    // way.
    return std::llabs(ultimaCompleta.msecsTo(agora)) / MsPorHora <= HorasParcial;
}

bool AtualizarDadosServidor(Contexto& ctx, TDM& dm, const PassosCiclo& passos, bool selecionaServidor) {
    if (!VerificaCliente(ctx)) return false;
    // Decided before the server selection, from the saved date alone.
    const bool parcial = AtualizacaoParcial(ctx.DadosCli.DtLastImportCompleta, QDateTime::currentDateTime());
    if (selecionaServidor && !SelecionaServidor(ctx)) return false;

    dm.TBProd.Close();
    bool ok = false;
    {
        JanelaOcupada ocupada(ctx);
        ok = PassosDoServidor(ctx, dm, passos, parcial);
    }
    // Runs after ocupada's destructor, so the products are listed with the window already enabled.
    if (passos.BuscarProdutos) passos.BuscarProdutos();
    return ok;
}
