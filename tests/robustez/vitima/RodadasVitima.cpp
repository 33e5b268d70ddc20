/*
 * Runs each of the victim's three modes on one program folder. Each mode builds a console context
 * on that folder, opens the data module if it needs one, then hands a per-round callback to
 * LacoRodadas. Catalogue rounds refetch products under alternating price lists, order rounds type
 * quantities and save an order, and configuration rounds save fresh settings. The callback's
 * result decides whether the loop continues.
 */
#include "tests/robustez/vitima/RodadasVitima.h"
#include "common/InteracaoConsole.h"
#include "config/Configuracao.h"
#include "db/TDM.h"
#include "ordering/GravarPedido.h"
#include "sync/AtualizarProdutos.h"
#include "sync/BuscaDoServidor.h"
#include "tests/robustez/roteiro/RoteiroRobustez.h"
#include "tests/robustez/vitima/LacoRodadas.h"
#include <cstdio>

namespace {

// The console port: every message goes to standard error, which the test keeps for its report.
struct Processo {
    InteracaoConsole ui;
    // Members initialise in declaration order, so `ui` exists before the context is built on it.
    Contexto ctx{ui};
    explicit Processo(const QString& pasta) { CaminhosPrograma(ctx, pasta); }
};

// The data module on DADOS.DAT of the folder, whatever the environment says.
bool Conecta(TDM& dm) {
    dm.Ajustes.Banco.clear();
    dm.Ajustes.Biblioteca.clear();
    return dm.ConectaBanco();
}

// A quantity typed into the grid: posted through TBProd, which commits it at once.
void Digita(TDM& dm, int cod, int qnt) {
    if (!dm.TBProd.Locate(QStringLiteral("COD"), cod)) throw std::runtime_error("produto ausente");
    dm.TBProd.Edit();
    dm.TBProd.SetField(QStringLiteral("QNT"), qnt);
    dm.TBProd.Post();
}

} // namespace

int RodaCatalogo(const QString& pasta, const QString& urlServidor) {
    Processo p(pasta);
    ClienteCatalogo(p.ctx, urlServidor);
    TDM dm(p.ctx);
    // Failing before round 0 prints no ready line, so the test's start sees the process end.
    if (!Conecta(dm)) return 1;
    // Built once and reused by every round.
    const BuscaTabela busca = BuscaDoServidor(p.ctx);
    return LacoRodadas([&](int rodada) {
        p.ctx.DadosCli.codListaPrecos = ListaPrecosDaRodada(rodada);
        return AtualizarProdutos(dm, busca, false);
    });
}

int RodaPedidos(const QString& pasta) {
    Processo p(pasta);
    p.ctx.DadosCli.Cod = 4321;
    p.ctx.DadosCli.NTerminal = 3;
    TDM dm(p.ctx);
    if (!Conecta(dm)) return 1;
    return LacoRodadas([&](int rodada) {
        try {
            // Opened on the first round and reopened whenever a round left it closed.
            if (!dm.TBProd.Active()) dm.TBProd.Open();
            for (const auto& [cod, qnt] : QuantidadesDaRodada(rodada))
                Digita(dm, cod, qnt);
        } catch (const std::exception& e) {
            // A missing product or failed post ends the round as a failure.
            std::fprintf(stderr, "digitando: %s\n", e.what());
            return false;
        }
        int numero = 0;
        return GravarPedido(p.ctx, dm, numero, 1, QStringLiteral("A VISTA"), ObservacaoDaRodada(rodada));
    });
}

int RodaConfiguracao(const QString& pasta) {
    Processo p(pasta);
    return LacoRodadas([&](int rodada) {
        ConfiguracaoDaRodada(rodada, p.ctx);
        GravaConfiguracao(p.ctx);
        // Every round reports success.
        return true;
    });
}
