/*
 * Builds the Sobre / Suporte page into a ComponentesPrinc. A large help line with the
 * distributor's phone comes first. A middle row follows, with the distributor images and the panel
 * with the ZUNA logo on the left and an Opções group of two split buttons on the right. An
 * information label and a hidden progress bar come last. Both distributor images start hidden, so
 * only the logo panel fills the left column until one is shown. The two option buttons get their
 * drop-down menus later, from MontaMenus.
 */
#include "app/EnderecosNavegador.h"
#include "app/ui/LayoutPrinc.h"
#include "app/ui/LogosDistribuidora.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

namespace {
QWidget* MontaFone(QWidget* pai, ComponentesPrinc& c) {
    auto* linha = new QWidget(pai);
    auto* h = new QHBoxLayout(linha);
    auto* texto = new QLabel(QStringLiteral("Dúvidas ou Suporte Ligue para: "), linha);
    QFont grande = texto->font();
    // The font is 1.4 times the default size; for example, a 10 pt font becomes 14 pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    texto->setFont(grande);
    // This label holds no text here; it shares the enlarged bold font, is drawn in red so the
    // number stands out, and can be selected with the mouse to copy.
    c.LbFoneDistrib = Cria<QLabel>(linha, "LbFoneDistrib");
    c.LbFoneDistrib->setFont(grande);
    QPalette vermelho = c.LbFoneDistrib->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    c.LbFoneDistrib->setPalette(vermelho);
    c.LbFoneDistrib->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(texto);
    h->addWidget(c.LbFoneDistrib);
    h->addStretch(1);
    return linha;
}

QLabel* Imagem(QWidget* pai, const char* nome, const QString& codigo, const QString& texto) {
    auto* img = Cria<QLabel>(pai, nome);
    // Each image is a drawn logo of 320 by 90 pixels, in the colour CorLogoDistribuidora gives for
    // the code.
    img->setPixmap(DesenhaLogoDistribuidora(texto, CorLogoDistribuidora(codigo), QSize(320, 90)));
    img->hide();
    return img;
}

QWidget* MontaFabricante(QWidget* pai, ComponentesPrinc& c) {
    auto* painel = CriaPainel(pai, "PnFabricante", Qt::white);
    painel->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* v = new QVBoxLayout(painel);
    auto* figura = new QLabel(painel);
    figura->setPixmap(DesenhaLogoZuna(QSize(240, 80)));
    v->addWidget(figura, 0, Qt::AlignCenter);
    c.lbl12 = Cria<QLabel>(painel, "lbl12");
    c.lbl12->setText(EnderecoSiteFabricante());
    // The label is drawn as a link (hand cursor, underline, blue) showing the address from
    // EnderecoSiteFabricante.
    c.lbl12->setCursor(Qt::PointingHandCursor);
    QFont sublinhado = c.lbl12->font();
    sublinhado.setUnderline(true);
    c.lbl12->setFont(sublinhado);
    QPalette azul = c.lbl12->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    c.lbl12->setPalette(azul);
    v->addWidget(c.lbl12, 0, Qt::AlignCenter);
    c.LbEmailSuporte = Cria<QLabel>(painel, "LbEmailSuporte");
    c.LbEmailSuporte->setText(QStringLiteral("suporte@quorvex.com.br"));
    c.LbEmailSuporte->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(c.LbEmailSuporte, 0, Qt::AlignCenter);
    return painel;
}

QToolButton* BotaoOpcao(QWidget* pai, const char* nome, const QString& texto, QStyle::StandardPixmap icone) {
    auto* b = Cria<QToolButton>(pai, nome);
    b->setText(texto);
    b->setIcon(QApplication::style()->standardIcon(icone));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With MenuButtonPopup, a click on the face emits clicked, while the arrow part opens the menu
    // set on the button.
    b->setPopupMode(QToolButton::MenuButtonPopup);
    b->setMinimumWidth(220);
    return b;
}

QWidget* MontaOpcoes(QWidget* pai, ComponentesPrinc& c) {
    c.GrpOpcoes = Cria<QGroupBox>(pai, "GrpOpcoes");
    c.GrpOpcoes->setTitle(QStringLiteral("Opções"));
    auto* v = new QVBoxLayout(c.GrpOpcoes);
    c.btn4 = BotaoOpcao(c.GrpOpcoes, "btn4", QStringLiteral("Abrir Suporte On-Line"),
                        QStyle::SP_MessageBoxQuestion);
    c.btnAtualizacao =
        BotaoOpcao(c.GrpOpcoes, "btnAtualizacao", QStringLiteral("Atualizar ZUNA"), QStyle::SP_BrowserReload);
    v->addWidget(c.btn4);
    v->addWidget(c.btnAtualizacao);
    return c.GrpOpcoes;
}
} // namespace

QWidget* MontaAbaSuporte(ComponentesPrinc& c) {
    c.tab3 = CriaPainel(nullptr, "tab3", Qt::white);
    auto* v = new QVBoxLayout(c.tab3);
    // There is no bottom margin, so the progress bar sits on the page's lower edge.
    v->setContentsMargins(16, 12, 16, 0);
    v->addWidget(MontaFone(c.tab3, c));

    auto* meio = new QHBoxLayout;
    auto* imagens = new QVBoxLayout;
    c.ImgMorvane = Imagem(c.tab3, "ImgMorvane", QStringLiteral("KA"), QStringLiteral("Morvane"));
    c.ImgBravik = Imagem(c.tab3, "ImgBravik", QStringLiteral("KG"), QStringLiteral("Bravik"));
    imagens->addWidget(c.ImgMorvane);
    imagens->addWidget(c.ImgBravik);
    imagens->addWidget(MontaFabricante(c.tab3, c));
    imagens->addStretch(1);
    meio->addLayout(imagens);
    meio->addSpacing(32);
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(MontaOpcoes(c.tab3, c));
    opcoes->addStretch(1);
    meio->addLayout(opcoes);
    meio->addStretch(1);
    // Stretch 1 lets the middle row take all spare height, keeping the phone line at the top and
    // the information label and bar at the bottom.
    v->addLayout(meio, 1);

    c.LbInf = Cria<QLabel>(c.tab3, "LbInf");
    v->addWidget(c.LbInf);
    c.ProgressBar1 = Cria<QProgressBar>(c.tab3, "ProgressBar1");
    c.ProgressBar1->hide();
    v->addWidget(c.ProgressBar1);
    return c.tab3;
}
