/*
 * Builds the "Produtos" tab and acts as the PainelProdutos of its own ListagemProdutos, so the
 * list reads the search controls and writes the totals through this object. The constructor builds
 * the panels from top to bottom and then wires the search controls and the grid; the model and
 * delegate exist only after LigaGrade. The current row is kept in step both ways between the grid
 * and TBProd. An event filter keeps the floating banner over the grid and takes purchase-list
 * files dropped on it.
 */
#include "ordering/ui/PaginaProdutos.h"
#include "common/widgets/MontagemControles.h"
#include "db/TDM.h"
#include "ordering/ModosListagem.h"
#include "ordering/ui/ColunasGradeProdutos.h"
#include "ordering/ui/DelegateGradeProdutos.h"
#include "ordering/ui/ImportaListaCompras.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

PaginaProdutos::PaginaProdutos(Contexto& ctx, TDM& dm, QWidget* pai)
    : QWidget(pai), ctx_(ctx), dm_(dm), lista_(ctx, dm, *this) {
    setObjectName(QStringLiteral("tab1"));
    auto* vertical = ColunaJusta(this);
    vertical->addWidget(MontaPesquisa());
    vertical->addWidget(MontaGrade(), 1);
    vertical->addWidget(MontaTotais());
    // MontaBanner installs its filter on grade_, so it must come after MontaGrade. RBTodos and
    // CBEstoque are checked before any connection exists, so building the page starts no listing.
    MontaBanner();
    LigaPesquisa();
    LigaGrade();
}

QWidget* PaginaProdutos::MontaPesquisa() {
    PnPesquisa = CriaPainel(this, "PnPesquisa", Qt::white);
    auto* linha = LinhaDoPainel(PnPesquisa, 6);
    auto* rotulo = new QLabel(QStringLiteral("Pesquisa:"), PnPesquisa);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    linha->addWidget(rotulo);

    EDTNome = Cria<QLineEdit>(PnPesquisa, "EDTNome");
    EDTNome->setMinimumWidth(280);
    linha->addWidget(EDTNome, 2);
    linha->addSpacing(12);

    RBTodos = Cria<QRadioButton>(PnPesquisa, "RBTodos");
    RBTodos->setText(QStringLiteral("Todos"));
    RBTodos->setChecked(true);
    RbPromocao = Cria<QRadioButton>(PnPesquisa, "RbPromocao");
    RbPromocao->setText(QStringLiteral("PROMOÇÕES"));
    RbPromocao->setFont(negrito);
    QPalette azul = RbPromocao->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    RbPromocao->setPalette(azul);
    RbPedido = Cria<QRadioButton>(PnPesquisa, "RbPedido");
    RbPedido->setText(QStringLiteral("Pedido Atual"));
    for (QRadioButton* rb : {RBTodos, RbPromocao, RbPedido})
        linha->addWidget(rb);
    linha->addSpacing(12);

    CBEstoque = Cria<QCheckBox>(PnPesquisa, "CBEstoque");
    CBEstoque->setText(QStringLiteral("Apenas com Estoque"));
    CBEstoque->setChecked(true);
    linha->addWidget(CBEstoque);
    linha->addStretch(1);
    MontaBotoesPedido(linha);
    return PnPesquisa;
}

void PaginaProdutos::MontaBotoesPedido(QHBoxLayout* linha) {
    // Each button is a flat tool button with a standard icon, parented to the search panel. They
    // are added after the stretch, so they sit at the right end of the row.
    auto botao = [&](const char* nome, const QString& texto, QStyle::StandardPixmap icone) {
        auto* b = Cria<QToolButton>(PnPesquisa, nome);
        b->setText(texto);
        b->setIcon(QApplication::style()->standardIcon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        linha->addWidget(b);
        return b;
    };
    connect(
        botao("BtnImportaLista", QStringLiteral("Importar Lista de Compras..."), QStyle::SP_DialogOpenButton),
        &QToolButton::clicked, this, [this] {
            // The editor is closed first so that a quantity still being typed reaches the data set
            // before the import; a true result lists the products again.
            FechaEditor();
            if (EscolheEImportaListaCompras(this, ctx_, dm_)) lista_.BuscarProdutos(-1, true);
        });
    connect(
        botao("BtnImprimePedidoAtual", QStringLiteral("Imprimir Pedido"), QStyle::SP_FileDialogDetailedView),
        &QToolButton::clicked, this, [this] {
            // Closing the editor and posting the pending quantity makes the printed order include
            // it; the printing itself happens wherever the signal is connected.
            GuardaPendente();
            Q_EMIT ImprimirPedidoAtual();
        });
    connect(botao("BtnPdfPedidoAtual", QStringLiteral("Salvar PDF"), QStyle::SP_DialogSaveButton),
            &QToolButton::clicked, this, [this] {
                GuardaPendente();
                Q_EMIT SalvarPdfPedidoAtual();
            });
}

QTableView* PaginaProdutos::MontaGrade() {
    grade_ = Cria<QTableView>(this, "GridProd");
    // A key pressed on an editable cell opens the editor with that key, so typing digits on a
    // quantity starts an edit. Tab moves between cells instead of leaving the grid.
    grade_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    grade_->setTabKeyNavigation(true);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->horizontalHeader()->setSectionsClickable(true);
    grade_->horizontalHeader()->setHighlightSections(false);
    grade_->verticalHeader()->setDefaultSectionSize(20);
    grade_->verticalHeader()->hide();
    // A purchase list file dropped on the grid is imported.
    grade_->viewport()->setAcceptDrops(true);
    // An item view receives its drag and drop events on its viewport, so the filter goes there;
    // SoltaLista decides which of them to take.
    grade_->viewport()->installEventFilter(this);
    return grade_;
}

void PaginaProdutos::MontaBanner() {
    LbDica = Cria<QLabel>(this, "LbDica");
    LbDica->setText(QStringLiteral("Buscando Dados!  Aguarde..."));
    LbDica->setAlignment(Qt::AlignCenter);
    LbDica->setFrameStyle(QFrame::Box | QFrame::Plain);
    LbDica->setLineWidth(1);
    PintaFundo(LbDica, Qt::white);
    QFont f = LbDica->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    LbDica->setFont(f);
    LbDica->setFixedHeight(48);
    // Floats over the grid, outside the layout; placed when the grid moves or resizes.
    LbDica->raise();
    LbDica->hide();
    grade_->installEventFilter(this);
}

QWidget* PaginaProdutos::MontaTotais() {
    auto* pan3 = CriaPainel(this, "Pan3", Qt::white);
    auto* linha = LinhaDoPainel(pan3);
    auto rotulo = [&](const char* nome, const QString& texto) {
        auto* l = Cria<QLabel>(pan3, nome);
        l->setText(texto);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        linha->addWidget(l);
        linha->addSpacing(24);
        return l;
    };
    LbQntItens = rotulo("LbQntItens", QStringLiteral("Qnt. Itens: 00"));
    LbTotProd = rotulo("LbTotProd", QStringLiteral("Total dos Produtos: 0.00"));
    LbTotST = rotulo("LbTotST", QStringLiteral("Total ST: 0.00"));
    LbTotal = rotulo("LbTotal", QStringLiteral("Total Pedido: 0.00"));
    linha->addStretch(1);
    return pan3;
}

void PaginaProdutos::LigaPesquisa() {
    connect(EDTNome, &QLineEdit::textChanged, this, [this] { lista_.EDTNomeChange(); });
    // Enter in the search field goes to the grid's quantity column.
    connect(EDTNome, &QLineEdit::returnPressed, this, &PaginaProdutos::FocaGradeProdutos);
    // toggled fires for the button that loses its check as well as for the one that gains it. Only
    // the checked one lists, so a change of mode lists once.
    for (QRadioButton* b : {RBTodos, RbPromocao, RbPedido})
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) lista_.RBTodosClick();
        });
    connect(CBEstoque, &QCheckBox::toggled, this, [this] { lista_.CBEstoqueClick(); });
}

void PaginaProdutos::LigaGrade() {
    // The grid paints its first screen at once and the rest of a long list follows while the
    // person goes on typing; a maximised window on a 1080-line screen shows about 45 rows.
    dm_.TBProd.LinhasPrimeiraBusca = 64;
    // The model is parented to the grid. The column widths and the selection model used below
    // exist only after setModel.
    modelo_ = new ModeloGradeProdutos(dm_.TBProd, lista_, grade_);
    grade_->setModel(modelo_);
    grade_->setColumnWidth(1, 300);
    grade_->setColumnWidth(4, 150);
    delegate_ = new DelegateGradeProdutos(*grade_, lista_);

    QHeaderView* titulos = grade_->horizontalHeader();
    // The sort is always ascending, so no indicator is shown; each title click sorts by that
    // column.
    titulos->setSortIndicatorShown(false);
    connect(titulos, &QHeaderView::sectionClicked, this, [this](int coluna) { modelo_->sort(coluna); });
    // setModel replaced the selection model, so this connection must come after it. The column is
    // remembered for the next listing, and a change of row moves TBProd to that record.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (!atual.isValid()) return;
                coluna_ = atual.column();
                if (atual.row() != anterior.row()) lista_.MoveParaLinha(atual.row());
            });
    connect(&dm_.TBProd, &DataSet::RegistroAtualMudou, this, &PaginaProdutos::SegueRegistroAtual);
    connect(grade_, &QAbstractItemView::doubleClicked, this, &PaginaProdutos::ProdutoDuploClique);
}

void PaginaProdutos::SegueRegistroAtual(int linha) {
    const QModelIndex atual = grade_->currentIndex();
    // Rows the view does not know yet, and the row that is already current, are ignored. The
    // second check ends the loop currentChanged → MoveParaLinha → RegistroAtualMudou → here.
    if (linha < 0 || linha >= modelo_->rowCount() || (atual.isValid() && atual.row() == linha)) return;
    // The column is the current one, else the last one remembered, else the quantity. After a
    // listing has reset the grid with coluna_ at 4, the new current cell is in column 4.
    const int coluna = atual.isValid() ? atual.column() : coluna_ >= 0 ? coluna_ : ColunaQuantidade;
    grade_->setCurrentIndex(modelo_->index(linha, coluna));
}

bool PaginaProdutos::eventFilter(QObject* objeto, QEvent* evento) {
    // The grid's own events only reposition the banner and still reach the grid. Viewport events
    // that SoltaLista takes are consumed by returning true.
    if (objeto == grade_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Move))
        PosicionaBanner();
    else if (objeto == grade_->viewport() && SoltaLista(evento))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

bool PaginaProdutos::SoltaLista(QEvent* evento) {
    // Returning false leaves the event to the view, so dragging anything that is not a
    // purchase-list file behaves as it would without the filter.
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* arrasto = static_cast<QDragMoveEvent*>(evento);
        if (ArquivoListaSoltado(arrasto->mimeData()).isEmpty()) return false;
        arrasto->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* soltura = static_cast<QDropEvent*>(evento);
        // The name is copied into the deferred call because the drop event no longer exists by the
        // time that call runs.
        const QString arquivo = ArquivoListaSoltado(soltura->mimeData());
        if (arquivo.isEmpty()) return false;
        soltura->acceptProposedAction();
        // After the drop returns: the preview is modal and the drag source waits for the answer.
        QTimer::singleShot(0, this, [this, arquivo] { ImportaLista(arquivo); });
        return true;
    }
    default:
        return false;
    }
}

void PaginaProdutos::ImportaLista(const QString& arquivo) {
    FechaEditor();
    if (ImportaListaCompras(this, ctx_, dm_, arquivo)) lista_.BuscarProdutos(-1, true);
}

void PaginaProdutos::PosicionaBanner() {
    const QRect grade = grade_->geometry();
    // The banner leaves 18 pixels on each side and sits a third of the way down the grid. A grid
    // at (0, 40) that is 800 by 600 gives a banner 764 wide at (18, 240); qMax keeps the width at
    // zero when the grid is narrower than 36.
    LbDica->setFixedWidth(qMax(0, grade.width() - 36));
    LbDica->move(grade.left() + 18, grade.top() + grade.height() / 3);
}

QRadioButton* PaginaProdutos::Botao(int modo) const {
    // Modes outside the three give nullptr, for which Marcado answers false and Marca does
    // nothing.
    switch (modo) {
    case ModoTodos:
        return RBTodos;
    case ModoPromocao:
        return RbPromocao;
    case ModoPedido:
        return RbPedido;
    default:
        return nullptr;
    }
}

QString PaginaProdutos::TextoPesquisa() const {
    return EDTNome->text();
}

void PaginaProdutos::LimpaPesquisa() {
    EDTNome->clear();
}

bool PaginaProdutos::Marcado(int modo) const {
    const QRadioButton* b = Botao(modo);
    return b && b->isChecked();
}

void PaginaProdutos::Marca(int modo) {
    if (QRadioButton* b = Botao(modo)) b->setChecked(true);
}

bool PaginaProdutos::ApenasComEstoque() const {
    return CBEstoque->isChecked();
}

void PaginaProdutos::FocaGradeProdutos() {
    // A disabled or empty grid simply keeps the focus where it can.
    EDTNome->setFocus();
    if (modelo_->rowCount() > 0) {
        // With no current cell the row is -1, so the first row is taken; the column is always the
        // quantity.
        const int linha = qMax(0, grade_->currentIndex().row());
        grade_->setCurrentIndex(modelo_->index(linha, ColunaQuantidade));
    }
    grade_->setFocus();
    // Pending events other than user input, such as the focus and current-cell changes, run before
    // returning, while keystrokes wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PaginaProdutos::MostraTotais(const RotulosTotais& r) {
    LbTotProd->setText(r.LbTotProd);
    LbQntItens->setText(r.LbQntItens);
    LbTotST->setText(r.LbTotST);
    LbTotal->setText(r.LbTotal);
}

void PaginaProdutos::MostraAviso(const QString& texto) {
    LbDica->setText(texto);
    LbDica->show();
    LbDica->raise();
}

void PaginaProdutos::EscondeAviso() {
    LbDica->hide();
}

void PaginaProdutos::FocaPesquisa() {
    EDTNome->setFocus(Qt::ShortcutFocusReason);
}

void PaginaProdutos::FechaEditor() {
    delegate_->FechaEditor();
}

void PaginaProdutos::GuardaPendente() {
    delegate_->FechaEditor();
    lista_.PostaPendente();
}

void PaginaProdutos::Bloqueia() {
    PnPesquisa->setEnabled(false);
    grade_->setEnabled(false);
}

void PaginaProdutos::PintaPainel(const QColor& cor) {
    PintaFundo(PnPesquisa, cor);
}

void PaginaProdutos::EscondeColuna(const QString& campo) {
    // Field names match regardless of case, and only the first matching column is hidden; an
    // unknown field hides nothing.
    for (int coluna = 0; coluna < modelo_->columnCount(); ++coluna)
        if (modelo_->Campo(coluna).compare(campo, Qt::CaseInsensitive) == 0) {
            grade_->setColumnHidden(coluna, true);
            return;
        }
}
