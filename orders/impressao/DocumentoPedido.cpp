/*
 * Lays an order out as A4 pages measured in points. The constructor splits the items into pages.
 * DesenhaPagina draws the header, the column titles, that page's items with every second row
 * shaded, the totals on the last page and the footer. Imprime sends every page to a paged device.
 * SalvaPdfPedido writes a PDF through QSaveFile, so a failed run leaves the target file untouched,
 * and ImagemPaginaPedido renders one page to an image. Drawing starts at the printable area's
 * corner, and each caller scales points to its device.
 */
#include "orders/impressao/DocumentoPedido.h"
#include "db/FormatoExibicao.h"
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr double Linha = 11.0;          // height of an item row
constexpr double LinhaCabecalho = 12.5; // height of a header line
constexpr double Rodape = 16.0;
constexpr double MargemPdf = 28.0; // 10 mm

struct Coluna {
    const char* titulo;
    double largura; // 0: what the others leave
    Qt::Alignment alinhamento;
};

// The fixed widths add up to 384 points; Nome, at 0, takes whatever the page width leaves.
const Coluna Colunas[] = {
    {"Código", 36, Qt::AlignRight},    {"Cód. Barras", 80, Qt::AlignLeft}, {"Nome", 0, Qt::AlignLeft},
    {"Fabricante", 54, Qt::AlignLeft}, {"Qnt", 30, Qt::AlignRight},        {"Qnt Atend", 50, Qt::AlignRight},
    {"Preço", 44, Qt::AlignRight},     {"ST", 38, Qt::AlignRight},         {"Subtotal", 52, Qt::AlignRight},
};
constexpr int NumColunas = int(std::size(Colunas));

QFont Fonte(double tamanho, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Sizes are pixels of the scaled painter, that is points, rounded: 7.5 becomes 8.
    f.setPixelSize(int(tamanho + 0.5));
    f.setBold(negrito);
    return f;
}

QString Dinheiro(Currency v) {
    return FormataNumero(Valor(v), QStringLiteral("#,##0.00"));
}
QString Quantidade(Currency v) {
    return FormataNumero(Valor(v), QStringLiteral("#,##0.##"));
}

QString CnpjFormatado(const QString& cnpj) {
    // Only a 14-character CNPJ is masked, "12345678000190" as "12.345.678/0001-90". Any other
    // length prints as stored.
    if (cnpj.size() != 14) return cnpj;
    return cnpj.left(2) + u'.' + cnpj.mid(2, 3) + u'.' + cnpj.mid(5, 3) + u'/' + cnpj.mid(8, 4) + u'-' +
           cnpj.mid(12);
}

QStringList Celulas(const ItemImpresso& i) {
    // Nine cells in the order of Colunas. Qnt Atend is blank until the distributor returned the
    // item.
    return {QString::number(i.Cod), i.CodBarra,        i.Nome,
            i.Fabricante,           Quantidade(i.Qnt), i.QntAt ? Quantidade(*i.QntAt) : QString(),
            Dinheiro(i.Preco),      Dinheiro(i.ST),    Dinheiro(i.Subtotal)};
}

} // namespace

DocumentoPedido::DocumentoPedido(PedidoImpresso pedido, QSizeF area, QDateTime emissao)
    : pedido_(std::move(pedido)), area_(area), emissao_(std::move(emissao)) {
    // Full pages of items, then a last page with room for the totals (perhaps totals alone).
    const size_t porPagina = std::max<size_t>(1, size_t(LinhasPorPagina(false)));
    // A negative fit is clamped to zero before the conversion, which would otherwise wrap to a
    // huge count.
    const size_t naUltima = size_t(std::max(0.0, LinhasPorPagina(true)));
    size_t inicio = 0;
    const size_t n = pedido_.Itens.size();
    inicioPagina_.push_back(0);
    // For an A4 page with four totals, a page holds 62 rows and the last page 56. So 50 items make
    // one page, while 60 items fill page 1 with all 60 and leave the totals alone on page 2.
    while (n - inicio > naUltima) {
        inicio += std::min(porPagina, n - inicio);
        inicioPagina_.push_back(inicio);
    }
}

double DocumentoPedido::AlturaCabecalho() const {
    // A title band of 18, four info lines, then 8 for the rule drawn 4 below them.
    return 18 + 4 * LinhaCabecalho + 8;
}

double DocumentoPedido::AlturaTotais() const {
    return 8 + double(pedido_.Totais.size()) * LinhaCabecalho;
}

double DocumentoPedido::LinhasPorPagina(bool ultima) const {
    // The fraction is kept here; the constructor truncates it to whole rows.
    const double livre = area_.height() - AlturaCabecalho() - Linha - Rodape - (ultima ? AlturaTotais() : 0);
    return livre / Linha;
}

void DocumentoPedido::DesenhaCabecalho(QPainter& p, int pagina) const {
    const double w = area_.width();
    p.setFont(Fonte(13, true));
    p.drawText(QRectF(0, 0, w, 18), Qt::AlignLeft | Qt::AlignVCenter, TituloPedido(pedido_));
    p.setFont(Fonte(8));
    p.drawText(QRectF(0, 0, w, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(Paginas()));
    const QString data = pedido_.DataHora.isValid()
                             ? pedido_.DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                             : QString();
    const QStringList linhas = {
        QStringLiteral("Farmácia: %1   CNPJ: %2   Cód. Cliente: %3")
            .arg(pedido_.NomeCli, CnpjFormatado(pedido_.CNPJCli))
            .arg(pedido_.CodCli),
        QStringLiteral("Distribuidora: %1   Fone: %2").arg(pedido_.NomeDistrib, pedido_.FoneDistrib),
        QStringLiteral("Pedido: %1   Id Web: %2   Data / Hora: %3   Situação: %4")
            .arg(pedido_.Numero == PedidoEmDigitacao ? QStringLiteral("-") : QString::number(pedido_.Numero),
                 pedido_.IdWeb.isEmpty() ? QStringLiteral("-") : pedido_.IdWeb, data, pedido_.Situacao),
        QStringLiteral("Cond. Pgto: %1   Obs: %2").arg(pedido_.CondPgto, pedido_.Obs),
    };
    p.setFont(Fonte(9));
    const QFontMetricsF fm(p.font());
    double y = 18;
    for (const QString& l : linhas) {
        // Lines are elided at the page width rather than wrapping into the next line.
        p.drawText(QRectF(0, y, w, LinhaCabecalho), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(l, Qt::ElideRight, w));
        y += LinhaCabecalho;
    }
    p.drawLine(QPointF(0, y + 4), QPointF(w, y + 4));
}

namespace {
std::array<double, NumColunas> Larguras(double total) {
    std::array<double, NumColunas> l{};
    double fixas = 0;
    for (const Coluna& c : Colunas)
        fixas += c.largura;
    for (int i = 0; i < NumColunas; ++i)
        l[size_t(i)] = Colunas[i].largura > 0 ? Colunas[i].largura : std::max(40.0, total - fixas);
    return l;
}

void DesenhaCelulas(QPainter& p, const QStringList& textos, double y, double largura) {
    const QFontMetricsF fm(p.font());
    const auto l = Larguras(largura);
    double x = 0;
    for (int i = 0; i < NumColunas; ++i) {
        const double w = l[size_t(i)];
        // Two points of padding on each side of every cell; value() below gives an empty text for
        // a missing cell.
        const QRectF r(x + 2, y, w - 4, Linha);
        p.drawText(r, Colunas[i].alinhamento | Qt::AlignVCenter,
                   fm.elidedText(textos.value(i), Qt::ElideRight, r.width()));
        x += w;
    }
}
} // namespace

double DocumentoPedido::DesenhaTitulosTabela(QPainter& p, double y) const {
    p.fillRect(QRectF(0, y, area_.width(), Linha), QColor(210, 210, 210));
    p.setFont(Fonte(7.5, true));
    QStringList titulos;
    for (const Coluna& c : Colunas)
        titulos << QString::fromUtf8(c.titulo);
    DesenhaCelulas(p, titulos, y, area_.width());
    return y + Linha;
}

void DocumentoPedido::DesenhaItem(QPainter& p, const ItemImpresso& item, double y, bool cinza) const {
    if (cinza) p.fillRect(QRectF(0, y, area_.width(), Linha), QColor(238, 238, 238));
    p.setFont(Fonte(7.5));
    DesenhaCelulas(p, Celulas(item), y, area_.width());
}

void DocumentoPedido::DesenhaTotais(QPainter& p, double y) const {
    p.drawLine(QPointF(0, y + 3), QPointF(area_.width(), y + 3));
    y += 8;
    p.setFont(Fonte(9, true));
    for (const auto& [rotulo, valor] : pedido_.Totais) {
        // Captions end 70 points before the right edge, and values sit right-aligned in the last
        // 68.
        p.drawText(QRectF(0, y, area_.width() - 70, LinhaCabecalho), Qt::AlignRight | Qt::AlignVCenter,
                   rotulo + u':');
        p.drawText(QRectF(area_.width() - 68, y, 68, LinhaCabecalho), Qt::AlignRight | Qt::AlignVCenter,
                   valor);
        y += LinhaCabecalho;
    }
}

void DocumentoPedido::DesenhaRodape(QPainter& p, int pagina) const {
    // The footer band takes the bottom Rodape points, with its rule 2 above the text.
    const QRectF r(0, area_.height() - Rodape + 4, area_.width(), Rodape - 4);
    p.setFont(Fonte(7.5));
    p.drawLine(QPointF(0, r.top() - 2), QPointF(area_.width(), r.top() - 2));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ZUNA - Emitido em ") + emissao_.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(Paginas()));
}

void DocumentoPedido::DesenhaPagina(QPainter& p, int pagina) const {
    // save and restore keep the pen and fonts set here from reaching the caller's painter.
    p.save();
    p.setPen(Qt::black);
    DesenhaCabecalho(p, pagina);
    double y = DesenhaTitulosTabela(p, AlturaCabecalho());
    const size_t inicio = inicioPagina_[size_t(pagina)];
    // A page ends where the next one starts, and the last page ends at the item count, so a
    // totals-only page draws no rows.
    const size_t fim = pagina + 1 < Paginas() ? inicioPagina_[size_t(pagina) + 1] : pedido_.Itens.size();
    for (size_t i = inicio; i < fim; ++i, y += Linha)
        DesenhaItem(p, pedido_.Itens[i], y, (i - inicio) % 2 == 1);
    if (pagina == Paginas() - 1) DesenhaTotais(p, y);
    DesenhaRodape(p, pagina);
    p.restore();
}

bool DocumentoPedido::Imprime(QPagedPaintDevice& dispositivo) const {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    // Points of the printable area, whatever the device's resolution.
    p.scale(dispositivo.logicalDpiX() / 72.0, dispositivo.logicalDpiY() / 72.0);
    for (int i = 0; i < Paginas(); ++i) {
        if (i > 0 && !dispositivo.newPage()) return false;
        DesenhaPagina(p, i);
    }
    // The result of end() is returned, so a device that fails while finishing reports false.
    return p.end();
}

namespace {
// MargemPdf applies on all four sides, in points. The paintRect of this layout is the area the
// pages are laid out in.
QPageLayout LayoutA4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MargemPdf, MargemPdf, MargemPdf, MargemPdf), QPageLayout::Point);
}
} // namespace

bool SalvaPdfPedido(const PedidoImpresso& pedido, const QString& arquivo, QString& erro) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        erro = f.errorString();
        return false;
    }
    {
        // The writer lives in this block, so it is gone before commit. QSaveFile replaces the
        // target only at commit, and cancelWriting discards the temporary output.
        QPdfWriter pdf(&f);
        pdf.setPageLayout(LayoutA4());
        // At 300 dpi, Imprime scales by 300/72, about 4.17 device units per point.
        pdf.setResolution(300);
        pdf.setTitle(TituloPedido(pedido));
        pdf.setCreator(QStringLiteral("ZUNA"));
        const DocumentoPedido doc(pedido, LayoutA4().paintRect(QPageLayout::Point).size());
        if (!doc.Imprime(pdf)) {
            f.cancelWriting();
            erro = QStringLiteral("Não Foi Possível Gerar o PDF.");
            return false;
        }
    }
    if (!f.commit()) {
        erro = f.errorString();
        return false;
    }
    return true;
}

QImage ImagemPaginaPedido(const PedidoImpresso& pedido, int pagina, int dpi) {
    const QPageLayout layout = LayoutA4();
    const QSizeF folha = layout.fullRect(QPageLayout::Point).size();
    // The image covers the whole sheet: at 96 dpi, the 595.28 by 841.89 point sheet gives 794 by
    // 1123 pixels.
    QImage img((folha * dpi / 72.0).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    const DocumentoPedido doc(pedido, layout.paintRect(QPageLayout::Point).size());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dpi / 72.0, dpi / 72.0);
    // Shifted by the margin so the page sits where the PDF puts it.
    p.translate(MargemPdf, MargemPdf);
    // An out-of-range page draws the nearest one, so -1 gives the first page.
    doc.DesenhaPagina(p, std::clamp(pagina, 0, doc.Paginas() - 1));
    return img;
}
