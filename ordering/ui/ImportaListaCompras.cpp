/*
 * Runs the purchase-list import in order: refuse a blocked system, read the file, load the local
 * catalogue, show the preview dialog, and on acceptance write through GravaListaCompras. Each
 * failure shows its own message and returns false before the next step, so nothing is written
 * unless the dialog was accepted.
 */
#include "ordering/ui/ImportaListaCompras.h"
#include "common/Contexto.h"
#include "db/ErroBanco.h"
#include "ordering/GravaListaCompras.h"
#include "ordering/ui/TFrmImportaLista.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

bool ImportaListaCompras(QWidget* pai, Contexto& ctx, TDM& dm, const QString& arquivo) {
    if (ctx.SistemaBloqueado) {
        // A blocked system gets only a hint, not an error box.
        ctx.ui.MostraDica(QStringLiteral("Sistema Bloqueado!"));
        return false;
    }
    ListaCompras lista;
    QString erro;
    if (!LeListaCompras(arquivo, lista, erro)) {
        ctx.ui.MsgErro(QStringLiteral("Erro ao Ler a Lista de Compras!\r") + erro);
        return false;
    }
    CatalogoImportacao catalogo;
    // A failed catalogue read arrives as an exception. It is caught here, so the dialog never
    // opens without a catalogue.
    try {
        catalogo = CatalogoImportacao::Le(ctx, dm);
    } catch (const std::exception& e) {
        ctx.ui.MsgErro(QStringLiteral("Erro ao Buscar Tabela de Produtos Local!\r") + TextoDoErro(e));
        return false;
    }
    // The list and the catalogue are moved into the dialog and are not used here afterwards.
    TFrmImportaLista dialogo(std::move(lista), std::move(catalogo), arquivo, pai);
    if (dialogo.exec() != QDialog::Accepted) return false;
    return GravaListaCompras(ctx, dm, dialogo.Resultado(), dialogo.Modo());
}

bool EscolheEImportaListaCompras(QWidget* pai, Contexto& ctx, TDM& dm) {
    const QString arquivo =
        QFileDialog::getOpenFileName(pai, QStringLiteral("Importar Lista de Compras"), QString(),
                                     QStringLiteral("Listas (*.csv *.txt *.tsv *.prn);;Todos (*)"));
    // A cancelled file dialog gives an empty name, and then false without reading anything.
    return !arquivo.isEmpty() && ImportaListaCompras(pai, ctx, dm, arquivo);
}

QString ArquivoListaSoltado(const QMimeData* dados) {
    // Only a drop of exactly one URL is taken, so dropping two files takes neither.
    if (!dados || !dados->hasUrls() || dados->urls().size() != 1) return {};
    const QUrl url = dados->urls().front();
    if (!url.isLocalFile()) return {};
    const QFileInfo f(url.toLocalFile());
    static const QStringList extensoes = {"csv", "txt", "tsv", "prn"};
    // The suffix is compared in lower case, so "LISTA.CSV" is taken. Folders and missing files
    // fail isFile.
    if (!f.isFile() || !extensoes.contains(f.suffix().toLower())) return {};
    return f.absoluteFilePath();
}
