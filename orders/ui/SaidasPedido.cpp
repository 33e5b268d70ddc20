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
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString nome = TituloPedido(pedido).replace(u' ', u'_');
    return QDir(pasta).filePath(nome + extensao);
}

bool EscolheArquivo(QWidget* pai, QString& arquivo, const PedidoImpresso& pedido, const QString& titulo,
                    const QString& extensao, const QString& filtro) {
    if (!arquivo.isEmpty()) return true;
    arquivo = QFileDialog::getSaveFileName(pai, titulo, NomeArquivo(pedido, extensao), filtro);
    if (arquivo.isEmpty()) return false;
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
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&pedido](QPrinter* p) {
        const QSizeF area = p->pageLayout().paintRect(QPageLayout::Point).size();
        DocumentoPedido(pedido, area).Imprime(*p);
    });
    previa.exec();
}

bool SalvarPdfPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero, QString arquivo) {
    PedidoImpresso pedido;
    if (!LeParaSaida(pai, ctx, dm, numero, pedido)) return false;
    if (!EscolheArquivo(pai, arquivo, pedido, QStringLiteral("Salvar PDF"), QStringLiteral(".pdf"),
                        QStringLiteral("PDF (*.pdf)")))
        return false;
    QString erro;
    if (!SalvaPdfPedido(pedido, arquivo, erro)) {
        ::MsgErro(pai, QStringLiteral("Erro ao Gravar o Arquivo PDF!\rErro: ") + erro);
        return false;
    }
    ctx.ui.MostraDica(QStringLiteral("PDF Gravado: ") + arquivo);
    return true;
}

bool ExportarCsvPedido(QWidget* pai, Contexto& ctx, TDM& dm, int numero, QString arquivo) {
    PedidoImpresso pedido;
    if (!LeParaSaida(pai, ctx, dm, numero, pedido)) return false;
    if (!EscolheArquivo(pai, arquivo, pedido, QStringLiteral("Exportar CSV"), QStringLiteral(".csv"),
                        QStringLiteral("CSV (*.csv)")))
        return false;
    QString erro;
    if (!GravaArquivoCsv(arquivo, CsvPedido(pedido), erro)) {
        ::MsgErro(pai, QStringLiteral("Erro ao Gravar o Arquivo CSV!\rErro: ") + erro);
        return false;
    }
    ctx.ui.MostraDica(QStringLiteral("CSV Gravado: ") + arquivo);
    return true;
}
