// A purchase list of 5,000 lines against 100,000 generated products: from the file to the
// preview painted (read, catalogue read, matching, dialog shown), then "Importar". The preview is
// a wait the user feels: the goal is one second.
#include "bench_listagem_catalogo.h"
#include "common/InteracaoConsole.h"
#include "db/RotinasBanco.h"
#include "ordering/GravaListaCompras.h"
#include "ordering/ui/TFrmImportaLista.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

// Bar codes (some with leading zeros or as GTIN-14), product codes, unknown codes, bad lines.
QByteArray ListaDeCompras(TDM& dm, int linhas) {
    // Every active product's code and trimmed bar code, in code order; the list lines are drawn
    // from these, so at least one active product must exist for the modulo below.
    std::vector<std::pair<QByteArray, QByteArray>> produtos;
    auto q = NewQRY(dm, false, false);
    q->SQL = {"SELECT COD, CODBARRA FROM PRODUTOS WHERE STATUS = 1 ORDER BY COD"};
    for (q->ExecQuery(); !q->Eof(); q->Next())
        produtos.emplace_back(q->Fields(0).AsString().toLatin1(),
                              q->Fields(1).AsString().trimmed().toLatin1());
    QByteArray r = "EAN;COD;DESCRICAO;QTD\r\n";
    for (int i = 0; i < linhas; ++i) {
        const auto& [cod, barras] = produtos[(size_t(i) * 7919) % produtos.size()];
        const QByteArray qnt = QByteArray::number(1 + i % 12);
        // i % 10 picks the line's kind. Case 0 is a product code alone, case 1 a bar code with a
        // leading zero and a quantity such as "3,0", case 2 an unknown bar code, and case 3 a
        // decimal quantity. The six other cases are a plain bar code.
        switch (i % 10) {
        case 0:
            r += ";" + cod + ";PRODUTO " + cod + ";" + qnt + "\r\n";
            break;
        case 1:
            r += "0" + barras + ";;PRODUTO;" + qnt + ",0\r\n";
            break;
        case 2:
            // An unknown bar code unique to the line: i = 2 gives 7895551000002.
            r += "789555" + QByteArray::number(1000000 + i) + ";;DESCONHECIDO;1\r\n";
            break;
        case 3:
            r += barras + ";;PRODUTO;2,5\r\n";
            break;
        default:
            r += barras + ";;PRODUTO;" + qnt + "\r\n";
        }
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    CriaCatalogoListagem(pasta, 100000);
    InteracaoConsole ui;
    Contexto ctx(ui);
    TDM dm(ctx);
    ConectaListagem(dm, pasta);
    const QString arquivo = pasta.filePath(QStringLiteral("lista.csv"));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        // The file is written once before timing, so every round reads the same bytes.
        f.write(ListaDeCompras(dm, 5000));
    }

    // Three rounds; the best one counts (the first also warms the engine's page cache).
    double melhor = 1e9, leitura = 0, catalogoMs = 0, casamento = 0;
    ResultadoImportacao resultado;
    for (int rodada = 0; rodada < 3; ++rodada) {
        QElapsedTimer t;
        t.start();
        ListaCompras lista;
        QString erro;
        if (!LeListaCompras(arquivo, lista, erro)) return 1;
        // Timestamps are cumulative from the round's start; the phases are split by subtraction
        // when the round is kept.
        const double lido = t.nsecsElapsed() / 1e6;
        CatalogoImportacao catalogo = CatalogoImportacao::Le(ctx, dm);
        const double catalogado = t.nsecsElapsed() / 1e6;
        // Building the dialog does the matching, so the time up to here covers matching.
        TFrmImportaLista previa(std::move(lista), std::move(catalogo), arquivo);
        const double casado = t.nsecsElapsed() / 1e6;
        previa.show();
        // The grid is painted synchronously, and pending events are drained, so that the total
        // ends with rows on screen.
        previa.findChild<QTableView*>()->viewport()->repaint();
        QApplication::processEvents();
        const double total = t.nsecsElapsed() / 1e6;
        // Only the fastest round's phase split and result are kept, so the printed breakdown and
        // the later write belong to the same round as the reported total.
        if (total < melhor) {
            melhor = total;
            leitura = lido;
            catalogoMs = catalogado - lido;
            casamento = casado - catalogado;
            resultado = previa.Resultado();
        }
    }
    std::printf("# %d lines: %d imported, %d not found, %d refused; read %.0f ms, catalogue %.0f ms, "
                "match and dialog %.0f ms\n",
                resultado.Total(), resultado.Importadas, resultado.NaoEncontradas, resultado.Recusadas,
                leitura, catalogoMs, casamento);
    RelataListagem("import_list_5000_of_100k_preview", melhor, "ms", 1000);

    QElapsedTimer t;
    t.start();
    // The write is timed once, outside the rounds, in replace mode, with the best round's result;
    // a failed write ends the run with 1.
    if (!GravaListaCompras(ctx, dm, resultado, ModoImportacao::Substituir)) return 1;
    RelataListagem("import_list_5000_write", t.nsecsElapsed() / 1e6, "ms", 1000);
    return 0;
}
