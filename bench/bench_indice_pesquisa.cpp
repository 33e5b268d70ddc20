// The product search's in-memory index over 100,000 generated products: how long building it
// takes after a catalogue update (with the longest stretch without a keep-alive call, as it is
// built on the interface thread), the memory it holds, and how long it takes to answer searches.
#include "bench/MedidasBench.h"
#include "bench_listagem_catalogo.h"
#include "common/InteracaoConsole.h"
#include "ordering/IndicePesquisa.h"
#include "ordering/ModosListagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = 100000;
    QTemporaryDir pasta;
    CriaCatalogoListagem(pasta, quantidade);
    InteracaoConsole ui;
    Contexto ctx(ui);
    TDM dm(ctx);
    ConectaListagem(dm, pasta);

    double melhor = 1e9, pior = 0, intervaloMs = 0, residenteMB = 0;
    IndicePesquisa indice;
    for (int i = 0; i < 3; ++i) {
        indice.Descarta();
        ZeraPico();
        const double antes = PicoMB();
        QElapsedTimer relogio, intervalo;
        relogio.start();
        intervalo.start();
        qint64 maior = 0;
        indice.Constroi(dm, [&] { maior = std::max(maior, intervalo.restart()); });
        maior = std::max(maior, intervalo.elapsed());
        const double s = relogio.nsecsElapsed() / 1e9;
        melhor = std::min(melhor, s);
        pior = std::max(pior, s);
        intervaloMs = std::max(intervaloMs, double(maior));
        residenteMB = std::max(residenteMB, PicoMB() - antes);
    }
    std::printf("# %zu products indexed: build %.3f..%.3f s, %.1f MB held, peak resident growth %.1f MB\n",
                indice.Produtos(), melhor, pior, indice.Bytes() / 1e6, residenteMB);

    // The part the engine takes: the same rows read and dropped, and without the order of names.
    for (const char* ordem : {"Order by Nome", ""}) {
        Consulta q(QStringLiteral("QryLeitura"), &dm.DB, &dm.TransRead);
        q.SQL = {
            "SELECT COD, NOMECOMPLETO, CODBARRA, ESTOQUE, EMPROMOCAO, NOME FROM PRODUTOS WHERE STATUS = 1",
            ordem};
        QElapsedTimer t;
        t.start();
        for (q.ExecQuery(); !q.Eof(); q.Next()) {
        }
        std::printf("# the rows alone%s: %.3f s\n", *ordem ? ", in order of names" : "",
                    t.nsecsElapsed() / 1e9);
    }

    // The search alone (the engine then reads the rows it names).
    const char* buscas[] = {"d",    "dipirona", "dipirona 500", "neosaldina 500mg comp",
                            "7891", "78912345", "zzz",          "acido ascorbico 1g"};
    double maiorBusca = 0;
    for (const char* b : buscas) {
        PesquisaProdutos p{QString::fromUtf8(b), ModoTodos, true, {}, {}};
        QElapsedTimer t;
        t.start();
        size_t n = 0;
        for (int i = 0; i < 20; ++i)
            n = indice.Candidatos(p, {}, 1000).value_or(std::vector<int>(1001)).size();
        const double ms = t.nsecsElapsed() / 1e6 / 20;
        maiorBusca = std::max(maiorBusca, ms);
        std::printf("# \"%s\": %.2f ms, %s\n", b, ms,
                    n > 1000 ? "more than 1000 (engine)" : qPrintable(QString::number(n)));
    }
    Relata("search_index_build_100k", pior, "s", "<=", 0.5);
    Relata("search_index_build_100k_keepalive_gap", intervaloMs, "ms", "<=", 100);
    Relata("search_index_memory_100k", indice.Bytes() / (1024.0 * 1024.0), "MB", "<=", 100);
    Relata("search_index_resident_100k", residenteMB, "MB", "<=", 100);
    Relata("search_index_lookup_100k_worst", maiorBusca, "ms", "<=", 16);
    return 0;
}
