// From a keystroke in the search field to the repainted product grid, in the real main window
// (offscreen) over 30,000 generated products: every keystroke of a search typed letter by letter.
#include "app/PortaEncaminhada.h"
#include "app/ui/TFrmPrinc.h"
#include "bench_listagem_catalogo.h"
#include "db/DataSet.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include "ordering/ui/PaginaProdutos.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One keystroke as the window gets it, then the grid painted at once.
double Tecla(TFrmPrinc& janela, QChar c) {
    auto* pesquisa = janela.findChild<QLineEdit*>(QStringLiteral("EDTNome"));
    QTableView* grade = janela.Produtos().Grade();
    QElapsedTimer t;
    t.start();
    QKeyEvent aperta(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(pesquisa, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(pesquisa, &solta);
    grade->viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int quantidade = 30000;
    QTemporaryDir pasta;
    CriaCatalogoListagem(pasta, quantidade);

    PortaEncaminhada porta;
    Contexto ctx(porta);
    TDM dm(ctx);
    ConectaListagem(dm, pasta);
    TFrmPrinc janela(ctx, dm);
    porta.Destino(&janela);
    PaginaProdutos* produtos = &janela.Produtos();
    janela.resize(1280, 800);
    janela.show();
    QApplication::processEvents();

    // Typed three times; the first round warms the caches. Between keystrokes the rest of the
    // list is read from the event loop, as it is while a person types; that is not timed as the
    // keystroke but printed as the time until the whole list is in.
    const QString busca = QStringLiteral("dipirona 500");
    DataSet& prod = dm.TBProd;
    std::vector<double> medidas;
    double primeira = 0, completaMax = 0;
    for (int rodada = 0; rodada < 3; ++rodada) {
        janela.findChild<QLineEdit*>(QStringLiteral("EDTNome"))->clear();
        while (!prod.BuscaCompleta())
            QApplication::processEvents();
        std::printf("# round %d:", rodada + 1);
        for (int i = 0; i < busca.size(); ++i) {
            QElapsedTimer completa;
            completa.start();
            const double ms = Tecla(janela, busca[i]);
            while (!prod.BuscaCompleta())
                QApplication::processEvents();
            const double todas = completa.nsecsElapsed() / 1e6;
            std::printf(" %s=%.0f/%.0f", qPrintable(busca.left(i + 1).replace(' ', '_')), ms, todas);
            if (rodada == 0) continue;
            medidas.push_back(ms);
            completaMax = std::max(completaMax, todas);
            if (i == 0) primeira = std::max(primeira, ms);
        }
        std::printf(" ms keystroke/whole list (%d listed)\n", produtos->Modelo().rowCount());
    }
    std::printf("# longest wait for a whole list: %.0f ms\n", completaMax);
    std::sort(medidas.begin(), medidas.end());
    RelataListagem("keystroke_30k_worst", medidas.back(), "ms", 100);
    RelataListagem("keystroke_30k_median", medidas[medidas.size() / 2], "ms", 100);
    RelataListagem("keystroke_30k_first_letter", primeira, "ms", 100);
    porta.Destino(nullptr);
    return ctx.SistemaBloqueado ? 1 : 0;
}
