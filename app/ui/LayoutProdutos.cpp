/*
 * Builds the Produtos page into a ComponentesPrinc as a gapless column: a white search strip, the
 * product grid taking all spare height, and a white totals strip. A framed notice label is laid
 * over them outside the column. Each builder stores the controls it makes in the matching field
 * and returns the top one, so the page builder only adds them in order.
 */
#include "app/ColunasGradeProdutos.h"
#include "app/ui/LayoutPrinc.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {
QWidget* MontaPesquisa(QWidget* pai, ComponentesPrinc& c) {
    c.PnPesquisa = CriaPainel(pai, "PnPesquisa", Qt::white);
    auto* linha = LinhaDoPainel(c.PnPesquisa, 6);
    auto* rotulo = new QLabel(QStringLiteral("Pesquisa:"), c.PnPesquisa);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    linha->addWidget(rotulo);

    c.EDTNome = Cria<QLineEdit>(c.PnPesquisa, "EDTNome");
    c.EDTNome->setMinimumWidth(280);
    // Stretch 2 against the trailing stretch of 1 gives the field two thirds of the strip's spare
    // width.
    linha->addWidget(c.EDTNome, 2);
    linha->addSpacing(12);

    c.RBTodos = Cria<QRadioButton>(c.PnPesquisa, "RBTodos");
    c.RBTodos->setText(QStringLiteral("Todos"));
    c.RBTodos->setChecked(true);
    c.RbPromocao = Cria<QRadioButton>(c.PnPesquisa, "RbPromocao");
    c.RbPromocao->setText(QStringLiteral("PROMOÇÕES"));
    c.RbPromocao->setFont(negrito);
    QPalette azul = c.RbPromocao->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    c.RbPromocao->setPalette(azul);
    c.RbPedido = Cria<QRadioButton>(c.PnPesquisa, "RbPedido");
    c.RbPedido->setText(QStringLiteral("Pedido Atual"));
    for (QRadioButton* rb : {c.RBTodos, c.RbPromocao, c.RbPedido})
        linha->addWidget(rb);
    linha->addSpacing(12);

    c.CBEstoque = Cria<QCheckBox>(c.PnPesquisa, "CBEstoque");
    c.CBEstoque->setText(QStringLiteral("Apenas com Estoque"));
    c.CBEstoque->setChecked(true);
    linha->addWidget(c.CBEstoque);
    linha->addStretch(1);
    return c.PnPesquisa;
}

QTableView* MontaGrade(QWidget* pai, ComponentesPrinc& c) {
    c.GridProd = Cria<QTableView>(pai, "GridProd");
    // The view is the model's parent, so the model is destroyed with the grid.
    c.GridProd->setModel(new ModeloProdutosVazio(c.GridProd));
    // Editing starts on any key, a double click or the platform edit key, so typing in a cell
    // opens its editor directly.
    c.GridProd->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    c.GridProd->setTabKeyNavigation(true);
    c.GridProd->setSelectionMode(QAbstractItemView::SingleSelection);
    c.GridProd->horizontalHeader()->setSectionsClickable(true);
    c.GridProd->horizontalHeader()->setHighlightSections(false);
    // Rows are 20 pixels high and show no row numbers.
    c.GridProd->verticalHeader()->setDefaultSectionSize(20);
    c.GridProd->verticalHeader()->hide();
    c.GridProd->setColumnWidth(1, 300);
    c.GridProd->setColumnWidth(4, 150);
    return c.GridProd;
}

QLabel* MontaBanner(QWidget* pai, ComponentesPrinc& c) {
    c.LbDica = Cria<QLabel>(pai, "LbDica");
    c.LbDica->setText(QStringLiteral("Buscando Dados!  Aguarde..."));
    c.LbDica->setAlignment(Qt::AlignCenter);
    c.LbDica->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.LbDica->setLineWidth(1);
    PintaFundo(c.LbDica, Qt::white);
    QFont f = c.LbDica->font();
    f.setBold(true);
    // The notice is bold at one and a half times the default point size; for example, 9 pt becomes
    // 13.5 pt.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    c.LbDica->setFont(f);
    c.LbDica->setFixedHeight(48);
    return c.LbDica;
}

QWidget* MontaTotais(QWidget* pai, ComponentesPrinc& c) {
    c.Pan3 = CriaPainel(pai, "Pan3", Qt::white);
    auto* linha = LinhaDoPainel(c.Pan3);
    // Each total is a bold label followed by 24 pixels of space; the texts given below are zeroed
    // starting values.
    auto rotulo = [&](const char* nome, const QString& texto) {
        auto* l = Cria<QLabel>(c.Pan3, nome);
        l->setText(texto);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        linha->addWidget(l);
        linha->addSpacing(24);
        return l;
    };
    c.LbQntItens = rotulo("LbQntItens", QStringLiteral("Qnt. Itens: 00"));
    c.LbTotProd = rotulo("LbTotProd", QStringLiteral("Total dos Produtos: 0.00"));
    c.LbTotST = rotulo("LbTotST", QStringLiteral("Total ST: 0.00"));
    c.LbTotal = rotulo("LbTotal", QStringLiteral("Total Pedido: 0.00"));
    linha->addStretch(1);
    return c.Pan3;
}
} // namespace

QWidget* MontaAbaProdutos(ComponentesPrinc& c) {
    // The page is created without a parent; the tab control takes ownership of it when it is added
    // with addTab.
    c.tab1 = Cria<QWidget>(nullptr, "tab1");
    auto* vertical = ColunaJusta(c.tab1);
    vertical->addWidget(MontaPesquisa(c.tab1, c));
    vertical->addWidget(MontaGrade(c.tab1, c), 1);
    vertical->addWidget(MontaTotais(c.tab1, c));
    // Floats over the grid, outside the layout; placed when the grid resizes.
    MontaBanner(c.tab1, c)->raise();
    return c.tab1;
}
