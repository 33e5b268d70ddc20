/*
 * Produces the three outputs of a recorded order, identified by its number. Each one first reads
 * the order through LeParaSaida, which stops with an error box when the order cannot be read, or a
 * warning when it has no items. Printing renders inside the preview dialog's paintRequested
 * handler, sized to the page's printable area in points. PDF and CSV share GravaSaida, which
 * derives the extension from the type name, asks for a file only when none is given, runs the
 * writer, and ends with either a hint naming the file or an error box holding the writer's
 * message.
 */
#include "orders/ui/SaidasPedido.h"
#include "common/Contexto.h"
#include "common/Csv.h"
#include "common/widgets/Mensagens.h"
#include "orders/CsvPedido.h"
#include "orders/impressao/DocumentoPedido.h"
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {

// The order with at least one item, or a box saying why not.
bool LeParaSaida(QWidget* pai, Contexto& ctx, TDM& dm, int numero, PedidoImpresso& pedido) {
    // Filled by LePedidoImpresso only when it fails, then shown as the box's text.
    QString erro;
    if (!LePedidoImpresso(ctx, dm, numero, pedido, erro)) {
        ::MsgErro(pai, erro);
        return false;
    }
    if (pedido.Itens.empty()) {
        ::MsgAviso(pai, QStringLiteral("Não Foi Adicionado Nenhum Produto No Pedido."));
        return false;
    }
    return true;
}

QString NomeArquivo(const PedidoImpresso& pedido, const QString& extensao) {
    // The dialog's suggestion lies in the user's Documents folder.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Every space of the order's title becomes an underscore before the extension is appended.
    QString nome = TituloPedido(pedido).replace(u' ', u'_');
    return QDir(pasta).filePath(nome + extensao);
}

bool EscolheArquivo(QWidget* pai, QString& arquivo, const PedidoImpresso& pedido, const QString& titulo,
                    const QString& extensao, const QString& filtro) {
    // A path given by the caller skips the dialog and is used as given, with no extension check.
    if (!arquivo.isEmpty()) return true;
    arquivo = QFileDialog::getSaveFileName(pai, titulo, NomeArquivo(pedido, extensao), filtro);
    // A cancelled dialog returns an empty name: nothing is written and no box is shown.
    if (arquivo.isEmpty()) return false;
    // For example, "pedido" becomes "pedido.pdf", while "X.PDF" is kept, because the comparison
    // ignores case.
    if (!arquivo.endsWith(extensao, Qt::CaseInsensitive)) arquivo += extensao;
    return true;
}

} // namespace

void ImprimirPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero) {
    PedidoImpresso pedido;
    if (!LeParaSaida(pai, ctx, dm, numero, pedido)) return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setDocName(TituloPedido(pedido));
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setObjectName(QStringLiteral("PreviaImpressaoPedido"));
    previa.setWindowTitle(QStringLiteral("Imprimir Pedido"));
    // pedido is captured by reference; this holds because exec blocks until the dialog closes,
    // inside this scope. Each render request builds a new DocumentoPedido.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&pedido](QPrinter* p) {
        const QSizeF area = p->pageLayout().paintRect(QPageLayout::Point).size();
        DocumentoPedido(pedido, area).Imprime(*p);
    });
    previa.exec();
}

namespace {

// A file of the order, chosen with a save dialog when `arquivo` is empty, written by `grava`;
// `tipo` names it in the dialog, the error box and the hint ("PDF", "CSV").
template <class Grava>
bool GravaSaida(QWidget* pai, Contexto& ctx, TDM& dm, int numero, QString arquivo, const QString& titulo,
                const QString& tipo, Grava&& grava) {
    PedidoImpresso pedido;
    if (!LeParaSaida(pai, ctx, dm, numero, pedido)) return false;
    // "PDF" gives ".pdf", and the dialog filter becomes "PDF (*.pdf)".
    const QString extensao = u'.' + tipo.toLower();
    if (!EscolheArquivo(pai, arquivo, pedido, titulo, extensao,
                        QStringLiteral("%1 (*%2)").arg(tipo, extensao)))
        return false;
    QString erro;
    // The writer reports failure by returning false and describing the reason in erro.
    if (!grava(pedido, arquivo, erro)) {
        ::MsgErro(pai, QStringLiteral("Erro ao Gravar o Arquivo %1!\rErro: ").arg(tipo) + erro);
        return false;
    }
    ctx.ui.MostraDica(QStringLiteral("%1 Gravado: ").arg(tipo) + arquivo);
    return true;
}

} // namespace

bool SalvarPdfPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero, QString arquivo) {
    // arquivo is passed by value, so filling it from the dialog never changes the caller's string.
    return GravaSaida(pai, ctx, dm, numero, arquivo, QStringLiteral("Salvar PDF"), QStringLiteral("PDF"),
                      [](const PedidoImpresso& pedido, const QString& a, QString& erro) {
                          return SalvaPdfPedido(pedido, a, erro);
                      });
}

bool ExportarCsvPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero, QString arquivo) {
    return GravaSaida(pai, ctx, dm, numero, arquivo, QStringLiteral("Exportar CSV"), QStringLiteral("CSV"),
                      [](const PedidoImpresso& pedido, const QString& a, QString& erro) {
                          return GravaArquivoCsv(a, CsvPedido(pedido), erro);
                      });
}
