/*
 * A tab control whose tab bar is replaced by one that paints every tab itself: all tabs share one
 * settable fill colour, with grey outlines and black captions, and the current tab's caption is
 * bold.
 */
#include "app/ui/PaginasPintadas.h"
#include <QPainter>
#include <QTabBar>

namespace {
class AbasPintadas : public QTabBar {
  public:
    explicit AbasPintadas(QWidget* pai) : QTabBar(pai) {
        setAutoFillBackground(true);
        setDrawBase(false);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    QColor cor = Qt::white;

  protected:
    QSize tabSizeHint(int indice) const override {
        QSize s = QTabBar::tabSizeHint(indice);
        // Each tab is 12 pixels wider and 4 pixels taller than the style asks, leaving room for
        // the custom caption.
        return {s.width() + 12, s.height() + 4};
    }

    // pag1DrawTab: each tab filled with the panel colour, its caption 2 pixels right of and below
    // the tab's corner, in black.
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        const QFontMetrics medidas(font());
        for (int i = 0; i < count(); ++i) {
            QRect r = tabRect(i);
            // Tabs that are not current start 2 pixels lower, so the current tab stands taller
            // than the rest.
            if (i != currentIndex()) r.adjust(0, 2, 0, 0);
            pintor.fillRect(r, cor);
            pintor.setPen(QColor(160, 160, 160));
            pintor.drawRect(r.adjusted(0, 0, -1, i == currentIndex() ? 0 : -1));
            pintor.setPen(Qt::black);
            QFont f = font();
            f.setBold(i == currentIndex());
            pintor.setFont(f);
            pintor.drawText(r.topLeft() + QPoint(2, 2 + medidas.ascent()), tabText(i));
        }
    }
};
} // namespace

PaginasPintadas::PaginasPintadas(QWidget* pai) : QTabWidget(pai) {
    setTabBar(new AbasPintadas(this));
    setObjectName(QStringLiteral("pag1"));
}

void PaginasPintadas::DefineCorAbas(const QColor& cor) {
    // The cast holds because the constructor installs an AbasPintadas as the tab bar; update then
    // repaints the tabs in the new colour.
    static_cast<AbasPintadas*>(tabBar())->cor = cor;
    tabBar()->update();
}

QColor PaginasPintadas::CorAbas() const {
    return static_cast<AbasPintadas*>(tabBar())->cor;
}
