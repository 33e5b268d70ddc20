/*
 * Builds the support page in three bands: the phone line on top, then a middle row with the
 * distributor pictures and the maker's panel beside the options group, then the information label
 * and a hidden progress bar. The constructor's order matters. The option buttons must exist before
 * menus are attached to them and their clicks are connected, and the labels must exist before the
 * event filter is installed on them. Menu actions and button clicks call free routines with the
 * shared Contexto, which is held by reference. The Mostra and Posiciona methods change only the
 * controls built here.
 */
#include "maintenance/ui/PaginaSuporte.h"
#include "common/Contexto.h"
#include "common/Servicos.h"
#include "common/widgets/LogosDistribuidora.h"
#include "common/widgets/MontagemControles.h"
#include "maintenance/AtualizarSistema.h"
#include "maintenance/Fabricante.h"
#include "maintenance/Suporte.h"
#include "maintenance/ui/BarraProgresso.h"
#include "net/SelecionaServidor.h"
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Draws the picture from the code's colour and the text at 320 by 90 and starts it hidden;
// MostraImagemDistribuidora later shows at most one of the two.
QLabel* Imagem(QWidget* pai, const char* nome, const QString& codigo, const QString& texto) {
    auto* img = Cria<QLabel>(pai, nome);
    img->setPixmap(DesenhaLogoDistribuidora(texto, CorLogoDistribuidora(codigo), QSize(320, 90)));
    img->hide();
    return img;
}

// In menu-button popup mode a click on the body emits clicked, while the arrow opens the menu that
// MontaMenus attaches later.
QToolButton* BotaoOpcao(QWidget* pai, const char* nome, const QString& texto, QStyle::StandardPixmap icone) {
    auto* b = Cria<QToolButton>(pai, nome);
    b->setText(texto);
    b->setIcon(QApplication::style()->standardIcon(icone));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    b->setMinimumWidth(220);
    return b;
}

// The command runs with the process's context on the click.
void Liga(QAction* acao, Contexto& ctx, void (*rotina)(Contexto&)) {
    // The action is the connection's context, so the link drops when the action is destroyed; ctx
    // is captured by reference and must outlive every action.
    QObject::connect(acao, &QAction::triggered, acao, [&ctx, rotina] { rotina(ctx); });
}
} // namespace

PaginaSuporte::PaginaSuporte(Contexto& ctx, QWidget* pai) : QWidget(pai), ctx_(ctx) {
    setObjectName(QStringLiteral("tab3"));
    PintaFundo(this, Qt::white);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 0);
    v->addWidget(MontaFone());

    auto* meio = new QHBoxLayout;
    auto* imagens = new QVBoxLayout;
    ImgMorvane = Imagem(this, "ImgMorvane", QStringLiteral("KA"), QStringLiteral("Morvane"));
    ImgBravik = Imagem(this, "ImgBravik", QStringLiteral("KG"), QStringLiteral("Bravik"));
    imagens->addWidget(ImgMorvane);
    imagens->addWidget(ImgBravik);
    imagens->addWidget(MontaFabricante());
    imagens->addStretch(1);
    meio->addLayout(imagens);
    meio->addSpacing(32);
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(MontaOpcoes());
    opcoes->addStretch(1);
    meio->addLayout(opcoes);
    meio->addStretch(1);
    v->addLayout(meio, 1);

    LbInf = Cria<QLabel>(this, "LbInf");
    v->addWidget(LbInf);
    ProgressBar1 = Cria<QProgressBar>(this, "ProgressBar1");
    // Stays hidden until MostraBarraProgresso(true).
    ProgressBar1->hide();
    v->addWidget(ProgressBar1);

    // Must come after MontaOpcoes, which creates btn4 and btnAtualizacao; the menus are set on
    // those buttons and LigaComandos connects to them.
    MontaMenus();
    LigaComandos();
    // lbl12 exists only after MontaFabricante has run above; the filter sends the site label's
    // release and the pictures' double clicks to eventFilter.
    for (QLabel* l : {ImgMorvane, ImgBravik, lbl12})
        l->installEventFilter(this);
}

QWidget* PaginaSuporte::MontaFone() {
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    auto* texto = new QLabel(QStringLiteral("Dúvidas ou Suporte Ligue para: "), linha);
    QFont grande = texto->font();
    // Scales the label's own size, so a 10-point default becomes 14 points; the phone label below
    // reuses the same font.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    texto->setFont(grande);
    LbFoneDistrib = Cria<QLabel>(linha, "LbFoneDistrib");
    LbFoneDistrib->setFont(grande);
    QPalette vermelho = LbFoneDistrib->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    LbFoneDistrib->setPalette(vermelho);
    // Selectable so the number can be copied; it stays empty until MostraFoneDistribuidora fills
    // it.
    LbFoneDistrib->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(texto);
    h->addWidget(LbFoneDistrib);
    h->addStretch(1);
    return linha;
}

QWidget* PaginaSuporte::MontaFabricante() {
    auto* painel = CriaPainel(this, "PnFabricante", Qt::white);
    painel->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* v = new QVBoxLayout(painel);
    auto* figura = new QLabel(painel);
    figura->setPixmap(DesenhaLogoZuna(QSize(240, 80)));
    v->addWidget(figura, 0, Qt::AlignCenter);
    lbl12 = Cria<QLabel>(painel, "lbl12");
    lbl12->setText(QString::fromUtf16(SiteFabricante));
    // The pointing cursor, underline and blue colour mark it as a link, but the site is opened
    // from eventFilter on mouse release.
    lbl12->setCursor(Qt::PointingHandCursor);
    QFont sublinhado = lbl12->font();
    sublinhado.setUnderline(true);
    lbl12->setFont(sublinhado);
    QPalette azul = lbl12->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    lbl12->setPalette(azul);
    v->addWidget(lbl12, 0, Qt::AlignCenter);
    auto* email = Cria<QLabel>(painel, "LbEmailSuporte");
    email->setText(QString::fromUtf16(EmailSuporteFabricante));
    email->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(email, 0, Qt::AlignCenter);
    return painel;
}

QWidget* PaginaSuporte::MontaOpcoes() {
    auto* grupo = Cria<QGroupBox>(this, "GrpOpcoes");
    grupo->setTitle(QStringLiteral("Opções"));
    auto* v = new QVBoxLayout(grupo);
    btn4 = BotaoOpcao(grupo, "btn4", QStringLiteral("Abrir Suporte On-Line"), QStyle::SP_MessageBoxQuestion);
    btnAtualizacao =
        BotaoOpcao(grupo, "btnAtualizacao", QStringLiteral("Atualizar ZUNA"), QStyle::SP_BrowserReload);
    v->addWidget(btn4);
    v->addWidget(btnAtualizacao);
    return grupo;
}

void PaginaSuporte::MontaMenus() {
    PopupSuporte = Cria<QMenu>(this, "PopupSuporte");
    Liga(CriaAcao(PopupSuporte, "AbrirAnyDesk", QStringLiteral("Abrir AnyDesk")), ctx_, AbrirAnyDeskClick);
    Liga(CriaAcao(PopupSuporte, "AbrirSupremo1", QStringLiteral("Abrir Supremo")), ctx_, AbrirSupremo1Click);
    Liga(CriaAcao(PopupSuporte, "AbrirTeamViwer1", QStringLiteral("Abrir Team Viewer")), ctx_,
         AbrirTeamViwer1Click);
    PopupSuporte->addSeparator();
    Liga(CriaAcao(PopupSuporte, "AtualizarSuporte1", QStringLiteral("Atualizar Suportes")), ctx_,
         AtualizarSuporte1Click);
    btn4->setMenu(PopupSuporte);

    PopupMenu2 = Cria<QMenu>(this, "PopupMenu2");
    // "Atualizar ZUNA (Modo Alternativo)" has never done anything.
    CriaAcao(PopupMenu2, "AtualizarZUNAModoAlternativo1",
             QStringLiteral("Atualizar ZUNA (Modo Alternativo)"));
    Liga(CriaAcao(PopupMenu2, "AtualizarZunaLOCAL1", QStringLiteral("Atualizar Zuna (LOCAL)")), ctx_,
         AtualizarZunaLOCAL1Click);
    btnAtualizacao->setMenu(PopupMenu2);
}

void PaginaSuporte::LigaComandos() {
    // A click on the button's body runs the support command directly; the arrow shows PopupSuporte
    // instead.
    connect(btn4, &QToolButton::clicked, this, [this] { btn4Click(ctx_); });
    // A requested update picks a reachable server first.
    connect(btnAtualizacao, &QToolButton::clicked, this,
            [this] { btnAtualizacaoClick(ctx_, [](Contexto& ctx) { SelecionaServidor(ctx); }); });
}

bool PaginaSuporte::eventFilter(QObject* objeto, QEvent* evento) {
    // Only three labels are filtered, so any object other than lbl12 here is one of the two
    // pictures, and their double click emits the signal.
    if (objeto == lbl12 && evento->type() == QEvent::MouseButtonRelease)
        AbreEndereco(QString::fromUtf16(SiteFabricante), true);
    else if (objeto != lbl12 && evento->type() == QEvent::MouseButtonDblClick)
        Q_EMIT ImagemDistribuidoraDuploClique();
    // The event is never consumed here: it goes on to the base class, so the labels keep their own
    // mouse handling.
    return QWidget::eventFilter(objeto, evento);
}

void PaginaSuporte::MostraFoneDistribuidora(const QString& fone) {
    LbFoneDistrib->setText(fone);
}

void PaginaSuporte::MostraImagemDistribuidora(const QString& id) {
    // A matching id shows exactly one picture; any other id hides both.
    ImgMorvane->setVisible(id == u"KA");
    ImgBravik->setVisible(id == u"KG");
}

void PaginaSuporte::MostraInformacoes(const QString& texto) {
    LbInf->setText(texto);
}

void PaginaSuporte::MostraBarraProgresso(bool visivel) {
    // Zero position and maximum are applied before showing, so the bar does not reappear at the
    // previous transfer's position.
    if (visivel) PosicionaBarra(ProgressBar1, 0, 0);
    ProgressBar1->setVisible(visivel);
}

void PaginaSuporte::PosicionaBarraProgresso(qint64 posicao, qint64 maximo) {
    PosicionaBarra(ProgressBar1, posicao, maximo);
}

void PaginaSuporte::AbreMenuNasImagens(QMenu* menu) {
    for (QLabel* imagem : {ImgMorvane, ImgBravik}) {
        imagem->setContextMenuPolicy(Qt::CustomContextMenu);
        // The custom policy makes the label emit the point in its own coordinates instead of
        // showing a default menu, and mapToGlobal turns it into the screen position that popup
        // needs; the menu is the context, so the link ends with the menu.
        connect(imagem, &QWidget::customContextMenuRequested, menu,
                [imagem, menu](const QPoint& p) { menu->popup(imagem->mapToGlobal(p)); });
    }
}
