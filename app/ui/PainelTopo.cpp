/*
 * Builds the top strip as its own widget: two buttons, a Panel1 with one hidden logo per
 * distributor code, and three more buttons. Each button's click is turned into a signal of the
 * strip. The logos and their codes are kept in logos_, which MostraLogoDistribuidora,
 * AbreMenuNosLogos and the event filter all go through. Only the three order and update buttons
 * are kept as fields; "Zuna WEB" and "Sair" are reached only through their signals.
 */
#include "app/ui/PainelTopo.h"
#include "app/PerfilDistribuidora.h"
#include "common/widgets/LogosDistribuidora.h"
#include "common/widgets/MontagemControles.h"
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {
QToolButton* BotaoTopo(QWidget* pai, const char* nome, const QString& texto, const QIcon& icone) {
    auto* b = Cria<QToolButton>(pai, nome);
    b->setText(texto);
    b->setIcon(icone);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(84);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QIcon Icone(QStyle::StandardPixmap padrao) {
    return QApplication::style()->standardIcon(padrao);
}

// An unknown code falls back to the code itself as text and tooltip; the logo stays hidden until
// MostraLogoDistribuidora picks it.
QLabel* Logo(QWidget* pai, const char* nome, const QString& codigo) {
    auto* logo = Cria<QLabel>(pai, nome);
    const PerfilDistribuidora* perfil = LocalizaPerfil(codigo);
    const QString texto = perfil ? perfil->NomeExibicao.toString() : codigo;
    logo->setPixmap(DesenhaLogoDistribuidora(texto, CorLogoDistribuidora(codigo), QSize(220, 56)));
    logo->setToolTip(texto);
    logo->hide();
    return logo;
}
} // namespace

PainelTopo::PainelTopo(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("PnTop"));
    PintaFundo(this, Qt::white);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(6, 4, 6, 4);

    BtnAtualiza =
        BotaoTopo(this, "BtnAtualiza", QStringLiteral("Atualizar"), Icone(QStyle::SP_BrowserReload));
    BtnConfirmaPed = BotaoTopo(this, "BtnConfirmaPed", QStringLiteral("Confirmar Ped."),
                               Icone(QStyle::SP_DialogApplyButton));
    linha->addWidget(BtnAtualiza);
    linha->addWidget(BtnConfirmaPed);

    auto* panel1 = CriaPainel(this, "Panel1", Qt::white);
    auto* logos = new QHBoxLayout(panel1);
    logos->setContentsMargins(0, 0, 0, 0);
    // Each object name is paired with its code; the code is used to draw the logo and is also
    // stored beside it in logos_.
    const std::pair<const char*, const char16_t*> distribuidoras[] = {
        {"LogoMorvane", u"KA"}, {"LogoSalvira", u"KB"}, {"LogoTendral", u"KC"}, {"LogoVereth", u"KD"},
        {"LogoDemo", u"DM"},    {"LogoQuillon", u"KF"}, {"LogoBravik", u"KG"},
    };
    for (const auto& [nome, codigo] : distribuidoras) {
        QLabel* logo = Logo(panel1, nome, QString::fromUtf16(codigo));
        logos->addWidget(logo, 0, Qt::AlignCenter);
        logos_.emplace_back(logo, QString::fromUtf16(codigo));
    }
    linha->addWidget(panel1, 1);

    BtnLimpaPed = BotaoTopo(this, "BtnLimpaPed", QStringLiteral("Limpar Ped."), Icone(QStyle::SP_TrashIcon));
    auto* zunaWeb = BotaoTopo(this, "SpeedButton1", QStringLiteral("Zuna WEB"), QIcon(DesenhaIconeWeb(64)));
    auto* sair = BotaoTopo(this, "BtnClose", QStringLiteral("Sair"), Icone(QStyle::SP_DialogCloseButton));
    linha->addWidget(BtnLimpaPed);
    linha->addWidget(zunaWeb);
    linha->addWidget(sair);

    // Each click is forwarded as a signal of the strip, so the window connects to the strip rather
    // than to the buttons.
    connect(BtnAtualiza, &QToolButton::clicked, this, &PainelTopo::AtualizarClicado);
    connect(BtnConfirmaPed, &QToolButton::clicked, this, &PainelTopo::ConfirmarPedidoClicado);
    connect(BtnLimpaPed, &QToolButton::clicked, this, &PainelTopo::LimparPedidoClicado);
    connect(zunaWeb, &QToolButton::clicked, this, &PainelTopo::ZunaWebClicado);
    connect(sair, &QToolButton::clicked, this, &PainelTopo::SairClicado);
    // Every logo but Vereth's opens the distributor's site on a double click.
    for (const auto& [logo, codigo] : logos_)
        if (codigo != u"KD") logo->installEventFilter(this);
}

void PainelTopo::MostraLogoDistribuidora(const QString& id) {
    // Shows the logo whose code equals the id and hides all the others; an id that matches no code
    // hides every logo.
    for (const auto& [logo, codigo] : logos_)
        logo->setVisible(id == codigo);
}

void PainelTopo::AbreMenuNosLogos(QMenu* menu) {
    for (const auto& [logo, codigo] : logos_) {
        QLabel* l = logo;
        // Every logo gets the menu, including the one left without the double-click filter; the
        // menu is the connection's context.
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(l, &QWidget::customContextMenuRequested, menu,
                [l, menu](const QPoint& p) { menu->popup(l->mapToGlobal(p)); });
    }
}

void PainelTopo::Bloqueia() {
    for (QToolButton* b : {BtnAtualiza, BtnConfirmaPed, BtnLimpaPed})
        b->setEnabled(false);
}

bool PainelTopo::eventFilter(QObject* objeto, QEvent* evento) {
    // This filter is installed only on logos, so any double click seen here belongs to a logo; the
    // base filter's result decides whether the logo still receives the event.
    if (evento->type() == QEvent::MouseButtonDblClick) Q_EMIT LogoDuploClique();
    return QFrame::eventFilter(objeto, evento);
}
