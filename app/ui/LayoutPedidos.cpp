/*
 * Builds the orders page from top to bottom: a filter row, the orders grid, a read-only
 * observation line, the items grid and a button row. Each builder stores its widgets into
 * ComponentesPrinc under the names other code uses, so MontaAbaPedidos must run before anything
 * reads those fields. Both grids are read-only with single whole-row selection; only the orders
 * grid raises context-menu requests.
 */
#include "app/ui/LayoutPrinc.h"
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/MyDateEdit.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {
// Shared by both grids. Cells cannot be edited, a click selects one whole row at a time, rows are
// 20 pixels high and the row header is hidden.
QTableView* GradeSomenteLeitura(QWidget* pai, const char* nome) {
    auto* grade = Cria<QTableView>(pai, nome);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->verticalHeader()->hide();
    return grade;
}

QWidget* MontaFiltro(QWidget* pai, ComponentesPrinc& c) {
    c.PnFiltroPedidos = CriaPainel(pai, "PnFiltroPedidos", Qt::white);
    auto* linha = LinhaDoPainel(c.PnFiltroPedidos, 6);
    linha->addWidget(new QLabel(QStringLiteral("Filtrar Pedidos:"), c.PnFiltroPedidos));
    c.CbFiltroPedidos = Cria<TComboBoxKey>(c.PnFiltroPedidos, "CbFiltroPedidos");
    c.CbFiltroPedidos->setMinimumWidth(180);
    linha->addWidget(c.CbFiltroPedidos);
    linha->addSpacing(24);
    linha->addWidget(new QLabel(QStringLiteral("Apenas Pedidos Apartir de:"), c.PnFiltroPedidos));
    c.EdtDtPedido = Cria<TMyDateEdit>(c.PnFiltroPedidos, "EdtDtPedido");
    c.EdtDtPedido->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    c.EdtDtPedido->setCalendarPopup(true);
    linha->addWidget(c.EdtDtPedido);
    // The stretch keeps the filter controls packed at the left when the page widens.
    linha->addStretch(1);
    return c.PnFiltroPedidos;
}

QWidget* MontaObservacao(QWidget* pai, ComponentesPrinc& c) {
    c.PnobsPedido = CriaPainel(pai, "PnobsPedido", Qt::white);
    auto* linha = LinhaDoPainel(c.PnobsPedido);
    linha->addWidget(new QLabel(QStringLiteral("OBS:"), c.PnobsPedido));
    c.EdtObsPedido = Cria<QLineEdit>(c.PnobsPedido, "EdtObsPedido");
    c.EdtObsPedido->setReadOnly(true);
    linha->addWidget(c.EdtObsPedido, 1);
    return c.PnobsPedido;
}

QWidget* MontaBotoes(QWidget* pai, ComponentesPrinc& c) {
    c.PnBotoes = Cria<QFrame>(pai, "PnBotoes");
    auto* linha = LinhaDoPainel(c.PnBotoes);
    c.BtnDownloadXml = Cria<QToolButton>(c.PnBotoes, "BtnDownloadXml");
    c.BtnDownloadXml->setText(QStringLiteral("Download XML"));
    c.BtnDownloadXml->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    c.BtnDownloadXml->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Starts disabled; nothing in this layout enables it.
    c.BtnDownloadXml->setEnabled(false);
    linha->addWidget(c.BtnDownloadXml);
    linha->addStretch(1);
    return c.PnBotoes;
}
} // namespace

QWidget* MontaAbaPedidos(ComponentesPrinc& c) {
    c.tab2 = Cria<QWidget>(nullptr, "tab2");
    auto* vertical = ColunaJusta(c.tab2);
    vertical->addWidget(MontaFiltro(c.tab2, c));
    c.DBGrid3 = GradeSomenteLeitura(c.tab2, "DBGrid3");
    // With the custom policy a right-click emits customContextMenuRequested instead of showing a
    // default menu, so a handler can open the orders popup.
    c.DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    // Stretch factors 3 and 2 split the spare height between the orders grid and the items grid,
    // for example 300 and 200 pixels out of 500.
    vertical->addWidget(c.DBGrid3, 3);
    vertical->addWidget(MontaObservacao(c.tab2, c));
    c.DBGrid2 = GradeSomenteLeitura(c.tab2, "DBGrid2");
    vertical->addWidget(c.DBGrid2, 2);
    vertical->addWidget(MontaBotoes(c.tab2, c));
    return c.tab2;
}
