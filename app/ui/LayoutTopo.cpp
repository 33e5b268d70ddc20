/*
 * Builds the white top strip into a ComponentesPrinc: two tool buttons on the left, a stretching
 * Panel1 holding one logo per distributor code, and three tool buttons on the right. All seven
 * logos start hidden, so the strip shows no logo until one is made visible.
 */
#include "app/PerfilDistribuidora.h"
#include "app/ui/LayoutPrinc.h"
#include "app/ui/LogosDistribuidora.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {
// These are flat buttons with a 32-pixel icon above the text, at least 84 pixels wide; they take
// focus only by Tab, so a mouse click does not take focus away from the control being edited.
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

QLabel* Logo(QWidget* pai, const char* nome, const QString& codigo) {
    auto* logo = Cria<QLabel>(pai, nome);
    // When no profile exists for the code, the code itself is both the logo text and the tooltip;
    // for example, "KA" is drawn as "KA".
    const PerfilDistribuidora* perfil = LocalizaPerfil(codigo);
    const QString texto = perfil ? perfil->NomeExibicao.toString() : codigo;
    logo->setPixmap(DesenhaLogoDistribuidora(texto, CorLogoDistribuidora(codigo), QSize(220, 56)));
    logo->setToolTip(texto);
    logo->hide();
    return logo;
}
} // namespace

QWidget* MontaTopo(ComponentesPrinc& c) {
    // The strip is created without a parent; it becomes a child of the window's centre when
    // MontaJanelaPrincipal adds it to its column.
    c.PnTop = CriaPainel(nullptr, "PnTop", Qt::white);
    auto* linha = new QHBoxLayout(c.PnTop);
    linha->setContentsMargins(6, 4, 6, 4);

    c.BtnAtualiza =
        BotaoTopo(c.PnTop, "BtnAtualiza", QStringLiteral("Atualizar"), Icone(QStyle::SP_BrowserReload));
    c.BtnConfirmaPed = BotaoTopo(c.PnTop, "BtnConfirmaPed", QStringLiteral("Confirmar Ped."),
                                 Icone(QStyle::SP_DialogApplyButton));
    linha->addWidget(c.BtnAtualiza);
    linha->addWidget(c.BtnConfirmaPed);

    c.Panel1 = CriaPainel(c.PnTop, "Panel1", Qt::white);
    auto* logos = new QHBoxLayout(c.Panel1);
    logos->setContentsMargins(0, 0, 0, 0);
    c.LogoMorvane = Logo(c.Panel1, "LogoMorvane", QStringLiteral("KA"));
    c.LogoSalvira = Logo(c.Panel1, "LogoSalvira", QStringLiteral("KB"));
    c.LogoTendral = Logo(c.Panel1, "LogoTendral", QStringLiteral("KC"));
    c.LogoVereth = Logo(c.Panel1, "LogoVereth", QStringLiteral("KD"));
    c.LogoDemo = Logo(c.Panel1, "LogoDemo", QStringLiteral("DM"));
    c.LogoQuillon = Logo(c.Panel1, "LogoQuillon", QStringLiteral("KF"));
    c.LogoBravik = Logo(c.Panel1, "LogoBravik", QStringLiteral("KG"));
    for (QLabel* logo :
         {c.LogoMorvane, c.LogoSalvira, c.LogoTendral, c.LogoVereth, c.LogoDemo, c.LogoQuillon, c.LogoBravik})
        logos->addWidget(logo, 0, Qt::AlignCenter);
    // Stretch 1 gives Panel1 all spare width, pushing the last three buttons to the right edge.
    linha->addWidget(c.Panel1, 1);

    c.BtnLimpaPed =
        BotaoTopo(c.PnTop, "BtnLimpaPed", QStringLiteral("Limpar Ped."), Icone(QStyle::SP_TrashIcon));
    c.SpeedButton1 =
        BotaoTopo(c.PnTop, "SpeedButton1", QStringLiteral("Zuna WEB"), QIcon(DesenhaIconeWeb(64)));
    c.BtnClose = BotaoTopo(c.PnTop, "BtnClose", QStringLiteral("Sair"), Icone(QStyle::SP_DialogCloseButton));
    linha->addWidget(c.BtnLimpaPed);
    linha->addWidget(c.SpeedButton1);
    linha->addWidget(c.BtnClose);
    return c.PnTop;
}
