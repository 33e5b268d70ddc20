#pragma once
// The printed order: the pharmacy, the distributor and the order's header on top of every
// page, the items in a table that runs over as many pages as it needs, the totals after the
// last item, and "Página N de M" at the foot. Painted with QPainter, so the same pages go to a
// printer, a PDF file or an image.
#include "orders/PedidoImpresso.h"
#include <QImage>
#include <QSizeF>

class QPagedPaintDevice;
class QPainter;

class DocumentoPedido {
  public:
    // `area`: the printable area of a page in points (1/72 inch).
    DocumentoPedido(PedidoImpresso pedido, QSizeF area, QDateTime emissao = QDateTime::currentDateTime());

    int Paginas() const { return int(inicioPagina_.size()); }
    // Paints one page (from 0) on a painter whose coordinates are points of the printable area.
    void DesenhaPagina(QPainter& p, int pagina) const;
    // Every page on a printer or a PDF writer, from its first printable point.
    bool Imprime(QPagedPaintDevice& dispositivo) const;

  private:
    double AlturaCabecalho() const;
    double AlturaTotais() const;
    double LinhasPorPagina(bool ultima) const;
    void DesenhaCabecalho(QPainter& p, int pagina) const;
    double DesenhaTitulosTabela(QPainter& p, double y) const;
    void DesenhaItem(QPainter& p, const ItemImpresso& item, double y, bool cinza) const;
    void DesenhaTotais(QPainter& p, double y) const;
    void DesenhaRodape(QPainter& p, int pagina) const;

    PedidoImpresso pedido_;
    QSizeF area_;
    QDateTime emissao_;
    std::vector<size_t> inicioPagina_; // first item of each page
};

// The order as an A4 PDF file (written whole or not at all); false with the reason.
bool SalvaPdfPedido(const PedidoImpresso& pedido, const QString& arquivo, QString& erro);
// One A4 page as an image, for a preview or a picture of the document.
QImage ImagemPaginaPedido(const PedidoImpresso& pedido, int pagina, int dpi);
