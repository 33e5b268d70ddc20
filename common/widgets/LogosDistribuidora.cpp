/*
 * Paints pictures into pixmaps with QPainter: a rounded gradient banner with a white cross and a
 * fitted name for each distributor, the program's own logo on white, and a globe icon. The two
 * logos share the cross and font-fitting helpers. Distributor colours come from a fixed code
 * table, with grey as the fallback.
 */
#include "common/widgets/LogosDistribuidora.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
void DesenhaCruz(QPainter& p, const QRectF& area, const QColor& cor) {
    // Only the height is used, so the cross is a square of that side even in a wider rectangle;
    // each bar is a third of the side thick.
    const qreal lado = area.height();
    const qreal braco = lado / 3;
    QPainterPath cruz;
    cruz.addRect(area.left() + braco, area.top(), braco, lado);
    cruz.addRect(area.left(), area.top() + braco, lado, braco);
    // simplified merges the two overlapping bars into one outline before filling.
    p.fillPath(cruz.simplified(), cor);
}

QFont FonteAjustada(const QString& texto, qreal largura, qreal altura) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qMax(8, int(altura)));
    // Shrinks one pixel at a time until the text fits, and stops at 8 pixels whether or not it
    // fits.
    while (f.pixelSize() > 8 && QFontMetricsF(f).horizontalAdvance(texto) > largura)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}
} // namespace

QColor CorLogoDistribuidora(const QString& codigo) {
    if (codigo == u"KA") return {0, 76, 140};
    if (codigo == u"KB") return {30, 130, 76};
    if (codigo == u"KC") return {0, 120, 130};
    if (codigo == u"KD") return {96, 48, 140};
    if (codigo == u"KF") return {150, 30, 40};
    if (codigo == u"KG") return {230, 100, 20};
    return {90, 90, 90};
}

QPixmap DesenhaLogoDistribuidora(const QString& nome, const QColor& cor, const QSize& tamanho) {
    QPixmap pixmap(tamanho);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the one-pixel border is not clipped at the edges.
    const QRectF area = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fundo(area.topLeft(), area.bottomLeft());
    fundo.setColorAt(0, cor.lighter(130));
    fundo.setColorAt(1, cor.darker(115));
    p.setPen(QPen(cor.darker(150), 1));
    p.setBrush(fundo);
    p.drawRoundedRect(area, area.height() / 5, area.height() / 5);

    const qreal margem = area.height() * 0.2;
    const qreal lado = area.height() - 2 * margem;
    DesenhaCruz(p, QRectF(area.left() + margem, area.top() + margem, lado, lado), Qt::white);

    // For a 200×50 pixmap: the area is 198×48, the margin 9.6 and the cross 28.8. The text box
    // then starts at x 49 and is 140.4 wide, and the font starts at 24 pixels.
    const QRectF texto(area.left() + 2 * margem + lado, area.top(), area.width() - 3 * margem - lado,
                       area.height());
    p.setFont(FonteAjustada(nome, texto.width(), area.height() * 0.5));
    p.setPen(Qt::white);
    p.drawText(texto, Qt::AlignCenter, nome);
    return pixmap;
}

QPixmap DesenhaLogoZuna(const QSize& tamanho) {
    QPixmap pixmap(tamanho);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(pixmap.rect());
    const qreal lado = area.height() * 0.7;
    const QRectF cruz(area.left() + area.height() * 0.15, area.top() + area.height() * 0.15, lado, lado);
    DesenhaCruz(p, cruz, QColor(0, 140, 70));
    // The text box leaves 15% of the height clear on the right, the same gap as before the cross.
    const QRectF texto(cruz.right() + area.height() * 0.15, area.top(),
                       area.width() - cruz.right() - area.height() * 0.3, area.height());
    p.setFont(FonteAjustada(QStringLiteral("ZUNA"), texto.width(), area.height() * 0.55));
    p.setPen(QColor(0, 76, 140));
    p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ZUNA"));
    return pixmap;
}

QPixmap DesenhaIconeWeb(int lado) {
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF globo = QRectF(pixmap.rect()).adjusted(2, 2, -2, -2);
    p.setBrush(QColor(225, 240, 255));
    p.setPen(QPen(QColor(0, 76, 140), lado / 16.0));
    p.drawEllipse(globo);
    p.setBrush(Qt::NoBrush);
    // The inner ellipse, narrowed by 28% of the width on each side, draws the meridians.
    p.drawEllipse(globo.adjusted(globo.width() * 0.28, 0, -globo.width() * 0.28, 0));
    p.drawLine(QPointF(globo.center().x(), globo.top()), QPointF(globo.center().x(), globo.bottom()));
    p.drawLine(QPointF(globo.left(), globo.center().y()), QPointF(globo.right(), globo.center().y()));
    const qreal quarto = globo.height() / 4;
    // The parallels sit a quarter of the height in from the top and bottom, and are pulled in by
    // an eighth of the height at each end.
    p.drawLine(QPointF(globo.left() + quarto * 0.5, globo.top() + quarto),
               QPointF(globo.right() - quarto * 0.5, globo.top() + quarto));
    p.drawLine(QPointF(globo.left() + quarto * 0.5, globo.bottom() - quarto),
               QPointF(globo.right() - quarto * 0.5, globo.bottom() - quarto));
    return pixmap;
}
