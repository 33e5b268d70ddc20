#include "app/FrenteHeadless.h"
#include "app/AcoesHeadless.h"
#include "app/CicloProcesso.h"
#include "app/Edicao.h"
#include "app/InstanciaUnica.h"
#include "common/Contexto.h"
#include "common/InteracaoConsole.h"
#include "common/SinaisEncerramento.h"
#include "db/TDM.h"
#include "ordering/ListagemProdutos.h"
#include <cstdio>
#include <cstdlib>

namespace {
void Imprime(FILE* saida, const QString& linha) {
    std::fputs(qUtf8Printable(linha + u'\n'), saida);
    std::fflush(saida);
}

// A termination signal while the start-up runs (it arrives through the event loop the waits
// keep turning): the configuration saved and the database closed as at the end of a run, then
// the run ends at once with 128 + the signal, as a shell reports a process ended by it.
[[noreturn]] void EncerraPorSinal(Contexto& ctx, TDM& dm, int sinal) {
    Imprime(stderr, QStringLiteral("ERRO: ZUNA Encerrado Pelo Sinal ") + SinaisEncerramento::Nome(sinal) +
                        QStringLiteral(" Antes de Concluir."));
    EncerraProcesso(ctx, dm);
    try {
        if (dm.DB.Connected()) dm.DB.Close();
    } catch (const std::exception&) {
        // Ending all the same: the engine keeps the file consistent on its own.
    }
    Imprime(stdout, QStringLiteral("ESTADO: interrompido ") + SinaisEncerramento::Nome(sinal));
    std::_Exit(128 + sinal);
}
} // namespace

int ExecutaHeadless(const QStringList& argumentos, const QString& pastaExecutavel,
                    const GeradorPdfPedido& pdf) {
    AcaoHeadless acao;
    QString erroOpcoes;
    if (!LeAcaoHeadless(argumentos, acao, erroOpcoes)) {
        Imprime(stderr, QStringLiteral("ERRO: ") + erroOpcoes);
        return SaidaOpcoesInvalidas;
    }
    InteracaoConsole console;
    Contexto ctx(console);
    DefineEdicao(ctx, IdDistribuidoraEdicao());
    InstanciaUnica instancia(ctx.TituloInstancia);
    if (!instancia.Assume()) {
        Imprime(stderr, QStringLiteral("ERRO: O ZUNA (") + ctx.TituloInstancia +
                            QStringLiteral(") já está aberto neste usuário."));
        return SaidaOutraInstancia;
    }

    TDM dm(ctx);
    const SinaisEncerramento sinais([&](int sinal) { EncerraPorSinal(ctx, dm, sinal); });
    // The product list without a window: the start-up chooses and reads it as the window's would.
    PainelProdutosMemoria painel;
    ListagemProdutos lista(ctx, dm, painel);
    painel.AoMudarTexto = [&lista] { lista.EDTNomeChange(); };
    painel.AoMarcarModo = [&lista] { lista.RBTodosClick(); };

    CarregaValoresProcesso(ctx, argumentos);
    PreparaArquivosProcesso(ctx, pastaExecutavel);
    SequenciaInicial(ctx, dm, &lista);
    int codigoAcao = 0;
    if (!ctx.SistemaBloqueado)
        codigoAcao =
            ExecutaAcaoHeadless(ctx, dm, lista, acao, pdf, [](const QString& l) { Imprime(stdout, l); });
    EncerraProcesso(ctx, dm);

    if (!ctx.SistemaBloqueado) {
        Imprime(stdout, QStringLiteral("ESTADO: normal"));
        return codigoAcao;
    }
    Imprime(stdout, QStringLiteral("ESTADO: bloqueado ") + ctx.CodigoBloqueio);
    return ctx.CodigoBloqueio.toInt();
}
