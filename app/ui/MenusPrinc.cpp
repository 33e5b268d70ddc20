/*
 * Builds the window's popup menus into a ComponentesPrinc and attaches them. The maintenance menu
 * opens on a right click on every logo and distributor image. Each split button of the support
 * page gets its own menu, and the order menu goes on DBGrid3. It reads controls made by the other
 * builders, so it must run after them.
 */
#include "app/ui/LayoutPrinc.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {
// The title is empty by default, which suits menus shown only as popups; submenus get the caption
// their parent menu shows.
QMenu* Menu(QWidget* dono, const char* nome, const QString& titulo = {}) {
    auto* m = Cria<QMenu>(dono, nome);
    m->setTitle(titulo);
    return m;
}

QAction* Item(QMenu* menu, const char* nome, const QString& texto) {
    // The menu owns the new action; the action gets an object name just like the controls do.
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

void AbreComBotaoDireito(QWidget* alvo, QMenu* menu) {
    // CustomContextMenu makes a right click emit customContextMenuRequested with a point in the
    // widget's own coordinates. The lambda maps that point to the screen and pops the menu up
    // there.
    alvo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the connection is removed when the menu is
    // destroyed.
    QObject::connect(alvo, &QWidget::customContextMenuRequested, menu,
                     [alvo, menu](const QPoint& p) { menu->popup(alvo->mapToGlobal(p)); });
}
} // namespace

void MontaMenus(QWidget* dono, ComponentesPrinc& c) {
    c.PopupMenu1 = Menu(dono, "PopupMenu1");
    c.Manutencao1 = Menu(c.PopupMenu1, "Manutencao1", QStringLiteral("Manutenção"));
    c.LimparTodosPedidosConcludos1 = Item(c.Manutencao1, "LimparTodosPedidosConcludos1",
                                          QStringLiteral("Limpar Pedidos Concluídos e Pedidos Antigos"));
    c.ExcluirProdutos1 = Item(c.Manutencao1, "ExcluirProdutos1", QStringLiteral("Excluir Produtos"));
    c.PopupMenu1->addMenu(c.Manutencao1);
    c.Configuracao1 = Menu(c.PopupMenu1, "Configuracao1", QStringLiteral("Configuração"));
    c.Proxy1 = Item(c.Configuracao1, "Proxy1", QStringLiteral("Configurar Proxy"));
    c.PopupMenu1->addMenu(c.Configuracao1);
    for (QWidget* w : {c.LogoMorvane, c.LogoSalvira, c.LogoTendral, c.LogoVereth, c.LogoDemo, c.LogoQuillon,
                       c.LogoBravik, c.ImgMorvane, c.ImgBravik})
        AbreComBotaoDireito(w, c.PopupMenu1);

    c.PopupSuporte = Menu(dono, "PopupSuporte");
    c.AbrirAnyDesk = Item(c.PopupSuporte, "AbrirAnyDesk", QStringLiteral("Abrir AnyDesk"));
    c.AbrirSupremo1 = Item(c.PopupSuporte, "AbrirSupremo1", QStringLiteral("Abrir Supremo"));
    c.AbrirTeamViwer1 = Item(c.PopupSuporte, "AbrirTeamViwer1", QStringLiteral("Abrir Team Viewer"));
    c.PopupSuporte->addSeparator();
    c.AtualizarSuporte1 = Item(c.PopupSuporte, "AtualizarSuporte1", QStringLiteral("Atualizar Suportes"));
    // This menu is opened by the arrow part of the split button built with MenuButtonPopup.
    c.btn4->setMenu(c.PopupSuporte);

    c.PopupMenu2 = Menu(dono, "PopupMenu2");
    c.AtualizarZUNAModoAlternativo1 = Item(c.PopupMenu2, "AtualizarZUNAModoAlternativo1",
                                           QStringLiteral("Atualizar ZUNA (Modo Alternativo)"));
    c.AtualizarZunaLOCAL1 =
        Item(c.PopupMenu2, "AtualizarZunaLOCAL1", QStringLiteral("Atualizar Zuna (LOCAL)"));
    c.btnAtualizacao->setMenu(c.PopupMenu2);

    c.PopupMenu3 = Menu(dono, "PopupMenu3");
    c.ReEnviaressePedido1 =
        Item(c.PopupMenu3, "ReEnviaressePedido1", QStringLiteral("ReEnviar esse Pedido (Não Recomendado)"));
    c.CancelarPedidoNo1 =
        Item(c.PopupMenu3, "CancelarPedidoNo1", QStringLiteral("Cancelar Pedido (Não Recomendado)"));
    c.ImportarItensdoPedido1 =
        Item(c.PopupMenu3, "ImportarItensdoPedido1", QStringLiteral("Importar Itens do Pedido"));
    AbreComBotaoDireito(c.DBGrid3, c.PopupMenu3);
}
