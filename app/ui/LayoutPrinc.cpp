/*
 * Builds the main window's controls into a ComponentesPrinc: a white strip on top, a tab control
 * with the Produtos, Pedidos and Sobre / Suporte pages, a paneled status bar, a one-shot timer and
 * the popup menus. Small helpers give each control its object name, its background colour and its
 * layouts.
 */
#include "app/ui/LayoutPrinc.h"
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/PaginasPintadas.h"
#include <QFrame>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

void PintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    // Without auto-fill the widget does not paint the Window colour set above, so the parent's
    // background would show through instead.
    w->setAutoFillBackground(true);
}

QVBoxLayout* ColunaJusta(QWidget* pai) {
    auto* coluna = new QVBoxLayout(pai);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    return coluna;
}

QHBoxLayout* LinhaDoPainel(QWidget* painel, int margemVertical) {
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(8, margemVertical, 8, margemVertical);
    return linha;
}

QFrame* CriaPainel(QWidget* pai, const char* nome, const QColor& cor) {
    auto* painel = Cria<QFrame>(pai, nome);
    PintaFundo(painel, cor);
    return painel;
}

void MontaJanelaPrincipal(QMainWindow* janela, ComponentesPrinc& c) {
    janela->setObjectName(QStringLiteral("FrmPrinc"));
    janela->setWindowTitle(QStringLiteral("ZUNA - Pedido Eletrônico"));
    janela->setMinimumSize(800, 600);

    auto* central = new QWidget(janela);
    auto* vertical = ColunaJusta(central);
    vertical->addWidget(MontaTopo(c));

    c.pag1 = new PaginasPintadas(central);
    c.pag1->addTab(MontaAbaProdutos(c), QStringLiteral("Produtos"));
    c.pag1->addTab(MontaAbaPedidos(c), QStringLiteral("Pedidos"));
    c.pag1->addTab(MontaAbaSuporte(c), QStringLiteral("Sobre / Suporte"));
    vertical->addWidget(c.pag1, 1);
    janela->setCentralWidget(central);

    c.StatusBar1 = new BarraStatusPaineis(janela);
    janela->setStatusBar(c.StatusBar1);

    // The timer is set up here but not started; once started it fires a single time after 400 ms.
    c.TimerShow = Cria<QTimer>(janela, "TimerShow");
    c.TimerShow->setSingleShot(true);
    c.TimerShow->setInterval(400);

    // Menus are built last because they are attached to logos, images and buttons that the page
    // builders above have just created.
    MontaMenus(janela, c);
}
