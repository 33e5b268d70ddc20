// BuscarProdutos over 100,000 generated products ("Todos", a one-letter and a two-word search)
// against the raw time to execute the same statement and fetch all its rows, in the same run.
#include "bench_listagem_catalogo.h"
#include "common/Contexto.h"
#include "common/InteracaoMuda.h"
#include "db/Comando.h"
#include "ordering/ListagemProdutos.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Only the count hint matters here; the rest of the port stays quiet.
class Quieta : public InteracaoMuda {
  public:
    QString dica;
    void MsgErro(const QString& t) override { std::fprintf(stderr, "ERRO: %s\n", qPrintable(t)); }
    void MsgAviso(const QString& t) override { std::fprintf(stderr, "AVISO: %s\n", qPrintable(t)); }
    void MsgAvisoConfirmado(const QString& t) override { MsgAviso(t); }
    void MostraDica(const QString& t) override { dica = t; }
    void BloqueiaSistema(const QString& c) override { std::fprintf(stderr, "BLOQUEIO: %s\n", qPrintable(c)); }
};

// Execute and fetch every row, nothing more.
int64_t BuscaBruta(TDM& dm, const LinhasSql& sql) {
    Comando cmd(sql);
    cmd.DefineBanco(&dm.DB);
    cmd.AbreCursor(dm.TransRead);
    int64_t n = 0;
    while (cmd.BuscaProxima())
        ++n;
    return n;
}

template <class F> double Ms(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = 100000;
    QTemporaryDir pasta;
    CriaCatalogoListagem(pasta, quantidade);

    Quieta ui;
    Contexto ctx(ui);
    TDM dm(ctx);
    ConectaListagem(dm, pasta);
    PainelProdutosMemoria painel;
    ListagemProdutos lista(ctx, dm, painel);

    const struct {
        const char* nome;
        const char* texto;
    } casos[] = {{"todos", ""}, {"one_letter", "a"}, {"two_words", "dipirona 500"}};
    for (const auto& c : casos) {
        painel.Texto = QString::fromLatin1(c.texto);
        lista.BuscarProdutos(-1, false);
        const int linhas = dm.TBProd.RecordCount();
        const LinhasSql sql = dm.TBProd.SelectSQL;
        int64_t brutas = 0;
        // Alternated, so that both meet the same cache state.
        double nossa = 1e9, bruta = 1e9;
        for (int rodada = 0; rodada < 5; ++rodada) {
            nossa = std::min(nossa, Ms([&] { lista.BuscarProdutos(-1, false); }));
            bruta = std::min(bruta, Ms([&] { brutas = BuscaBruta(dm, sql); }));
        }
        if (brutas != linhas || ctx.SistemaBloqueado) {
            std::fprintf(stderr, "%s: %d listed, %lld fetched\n", c.nome, linhas, (long long)brutas);
            return 1;
        }
        std::printf(
            "# %s: %d of %d products, BuscarProdutos %.1f ms, execute+fetch %.1f ms, ratio %.2f (%s)\n",
            c.nome, linhas, quantidade, nossa, bruta, nossa / bruta, qPrintable(ui.dica));
        RelataListagem(QByteArray("listing_100k_") + c.nome + "_ratio", nossa / bruta, "x", 1.5);
    }
    return 0;
}
