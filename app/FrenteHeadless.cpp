#include "app/FrenteHeadless.h"
#include "app/CicloProcesso.h"
#include "app/Edicao.h"
#include "app/InstanciaUnica.h"
#include "common/Contexto.h"
#include "common/InteracaoConsole.h"
#include "db/TDM.h"
#include "ordering/ListagemProdutos.h"
#include <cstdio>

namespace {
void Imprime(FILE* saida, const QString& linha) {
    std::fputs(qUtf8Printable(linha + u'\n'), saida);
    std::fflush(saida);
}
} // namespace

int ExecutaHeadless(const QStringList& argumentos, const QString& pastaExecutavel) {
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
    // The product list without a window: the start-up chooses and reads it as the window's would.
    PainelProdutosMemoria painel;
    ListagemProdutos lista(ctx, dm, painel);
    painel.AoMudarTexto = [&lista] { lista.EDTNomeChange(); };
    painel.AoMarcarModo = [&lista] { lista.RBTodosClick(); };
    ctx.Listagem = &lista;

    CarregaValoresProcesso(ctx, argumentos);
    PreparaArquivosProcesso(ctx, pastaExecutavel);
    SequenciaInicial(ctx);
    EncerraProcesso(ctx);
    ctx.Listagem = nullptr;

    if (!ctx.SistemaBloqueado) {
        Imprime(stdout, QStringLiteral("ESTADO: normal"));
        return 0;
    }
    Imprime(stdout, QStringLiteral("ESTADO: bloqueado ") + ctx.CodigoBloqueio);
    return ctx.CodigoBloqueio.toInt();
}
