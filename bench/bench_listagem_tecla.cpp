// From a keystroke in the search field to the repainted product grid, in the real main window
// (offscreen) over 30,000 and 100,000 generated products: every keystroke of a few searches
// typed letter by letter.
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
    QElapsedTimer t;
    t.start();
    QKeyEvent aperta(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(pesquisa, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(pesquisa, &solta);
    janela.Produtos().Grade()->viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

// What a buyer types: a name in words (its first letter the costliest), a search that finds
// one to four products, a product code and a bar code, each letter by letter into an empty field.
QStringList Buscas(TDM& dm, int quantidade) {
    const int cod = quantidade / 2 + 7;
    Consulta& q = dm.QryAux;
    q.Close();
    q.SQL = {QStringLiteral("SELECT NOME, FABRICANTE, CODBARRA FROM PRODUTOS WHERE COD = %1").arg(cod)};
    q.ExecQuery();
    const QStringList r = {QStringLiteral("dipirona 500"),
                           q.Fields(0).AsString() + u' ' + q.Fields(1).AsString(), QString::number(cod),
                           q.Fields(2).AsString()};
    q.Close();
    return r;
}

void Mede(int quantidade) {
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
    DataSet& prod = dm.TBProd;
    std::vector<double> medidas;
    double primeira = 0, completaMax = 0;
    const QStringList buscas = Buscas(dm, quantidade);
    for (int rodada = 0; rodada < 3; ++rodada) {
        for (const QString& busca : buscas) {
            janela.findChild<QLineEdit*>(QStringLiteral("EDTNome"))->clear();
            while (!prod.BuscaCompleta())
                QApplication::processEvents();
            std::printf("# %dk round %d:", quantidade / 1000, rodada + 1);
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
                if (i == 0 && !busca[0].isDigit()) primeira = std::max(primeira, ms);
            }
            std::printf(" ms keystroke/whole list (%d listed)\n", produtos->Modelo().rowCount());
        }
    }
    std::printf("# longest wait for a whole list: %.0f ms\n", completaMax);
    std::sort(medidas.begin(), medidas.end());
    const QByteArray k = QByteArray::number(quantidade / 1000) + "k";
    // At 30,000 the goals are the worst figures measured before the search had its index (quiet
    // machine): never worse than that.
    const bool grande = quantidade >= 100000;
    RelataListagem("keystroke_" + k + "_worst", medidas.back(), "ms", grande ? 50 : 94);
    RelataListagem("keystroke_" + k + "_median", medidas[medidas.size() / 2], "ms", grande ? 16 : 26);
    RelataListagem("keystroke_" + k + "_first_letter", primeira, "ms", grande ? 50 : 14);
    porta.Destino(nullptr);
    if (ctx.SistemaBloqueado) std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Mede(30000);
    Mede(100000);
    return 0;
}
