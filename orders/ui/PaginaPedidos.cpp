/*
 * Builds the orders page from top to bottom: the filter row, the orders grid, the OBS line, the
 * items grid and the button row. It connects the two grids to the data module's QryPed and
 * QryPedItens through two ModeloGradePedido models. ListagemPedidos does the listing; through the
 * PainelPedidos overrides the page hands it the filter key and date text, and receives back the
 * OBS text and the XML button state. The filter and the date relist orders only when the user
 * changed them. The orders grid and QryPed keep each other's current row in step. The print, PDF
 * and CSV buttons act on QryPed's current order and are enabled only while its code is positive.
 */
#include "orders/ui/PaginaPedidos.h"
#include "common/Contexto.h"
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/MontagemControles.h"
#include "common/widgets/MyDateEdit.h"
#include "db/TDM.h"
#include "orders/BaixarXmlPedido.h"
#include "orders/EnviarPedidos.h"
#include "orders/ui/ModeloGradePedido.h"
#include "orders/ui/SaidasPedido.h"
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Every grid made here is read-only, selects one whole row at a time, uses 20 px rows and hides
// the row-number column.
QTableView* GradeSomenteLeitura(QWidget* pai, const char* nome) {
    auto* grade = Cria<QTableView>(pai, nome);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->verticalHeader()->hide();
    return grade;
}
// Each listing widens the columns to show what they hold (a product's name, the order's status),
// never narrower than the user or the saved layout made them; very long texts stop at 400 px.
void AlargaColunasAoConteudo(QTableView* grade) {
    QHeaderView* titulos = grade->horizontalHeader();
    for (int c = 0; c < titulos->count(); ++c) {
        if (grade->isColumnHidden(c)) continue;
        // QTableView declares sizeHintForColumn protected; calling it through the
        // QAbstractItemView base, where it is public, still reaches the table's override. Example:
        // content 520 px and title 90 px give 400, and a column already 450 wide keeps its 450.
        const int cabe = qMin(400, qMax(static_cast<QAbstractItemView*>(grade)->sizeHintForColumn(c),
                                        titulos->sectionSizeHint(c)));
        if (cabe > grade->columnWidth(c)) grade->setColumnWidth(c, cabe);
    }
}
} // namespace

// lista_ receives *this while every control pointer is still null; the controls are created only
// in the body below.
PaginaPedidos::PaginaPedidos(Contexto& ctx, TDM& dm, PainelProdutos& produtos, PassosPedido& passos,
                             QWidget* pai)
    : QWidget(pai), ctx_(ctx), dm_(dm), lista_(ctx, dm, *this), comandos_(ctx, dm, produtos, passos) {
    setObjectName(QStringLiteral("tab2"));
    auto* vertical = ColunaJusta(this);
    // The filter, OBS and button rows take no stretch, so spare height is split between the orders
    // grid and the items grid in a 3 to 2 ratio.
    vertical->addWidget(MontaFiltro());
    DBGrid3 = GradeSomenteLeitura(this, "DBGrid3");
    vertical->addWidget(DBGrid3, 3);
    vertical->addWidget(MontaObservacao());
    DBGrid2 = GradeSomenteLeitura(this, "DBGrid2");
    vertical->addWidget(DBGrid2, 2);
    vertical->addWidget(MontaBotoes());
    // MontaMenu attaches the popup to DBGrid3, so it must run after that grid exists.
    MontaMenu();

    // The filter is filled before its index signal is connected. CarregaFiltroPedidos also blocks
    // the combo box's signals while it fills it.
    CarregaFiltroPedidos();
    // LigaGrades sets models on both grids and reads DBGrid3's selection model, so both grids must
    // already be created.
    LigaGrades();
    // The upload belongs to this layer: the order buttons send through it too.
    if (!passos.EnviarPedidos) passos.EnviarPedidos = [&ctx, &dm] { return EnviarPedidos(ctx, dm); };
    // Changes made by the program itself (the filling above, the initial date) list nothing.
    connect(CbFiltroPedidos, &QComboBox::currentIndexChanged, this, [this] {
        if (CbFiltroPedidos->hasFocus()) lista_.ListarPedidos();
    });
    {
        const QSignalBlocker quieto(EdtDtPedido);
        // The start date opens ten days back; on the 15th, for example, it shows the 5th.
        EdtDtPedido->setDate(QDate::currentDate().addDays(-10));
    }
    connect(EdtDtPedido, &QDateEdit::dateChanged, this, [this] {
        if (DataMudadaPeloUsuario()) lista_.ListarPedidos();
    });
    // The key comes from whichever order ListagemPedidos holds as current when the button is
    // clicked. The button starts disabled and is turned on only through HabilitaDownloadXml.
    connect(BtnDownloadXml, &QToolButton::clicked, this,
            [this] { BaixarXmlPedido(ctx_, lista_.ChaveNFeAtual()); });
}

QWidget* PaginaPedidos::MontaFiltro() {
    PnFiltroPedidos = CriaPainel(this, "PnFiltroPedidos", Qt::white);
    auto* linha = LinhaDoPainel(PnFiltroPedidos, 6);
    linha->addWidget(new QLabel(QStringLiteral("Filtrar Pedidos:"), PnFiltroPedidos));
    CbFiltroPedidos = Cria<TComboBoxKey>(PnFiltroPedidos, "CbFiltroPedidos");
    CbFiltroPedidos->setMinimumWidth(180);
    linha->addWidget(CbFiltroPedidos);
    linha->addSpacing(24);
    linha->addWidget(new QLabel(QStringLiteral("Apenas Pedidos Apartir de:"), PnFiltroPedidos));
    // The calendar popup is why DataMudadaPeloUsuario also checks whether the calendar holds the
    // focus.
    EdtDtPedido = Cria<TMyDateEdit>(PnFiltroPedidos, "EdtDtPedido");
    EdtDtPedido->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EdtDtPedido->setCalendarPopup(true);
    linha->addWidget(EdtDtPedido);
    linha->addStretch(1);
    return PnFiltroPedidos;
}

QWidget* PaginaPedidos::MontaObservacao() {
    PnobsPedido = CriaPainel(this, "PnobsPedido", Qt::white);
    auto* linha = LinhaDoPainel(PnobsPedido);
    linha->addWidget(new QLabel(QStringLiteral("OBS:"), PnobsPedido));
    EdtObsPedido = Cria<QLineEdit>(PnobsPedido, "EdtObsPedido");
    // Read-only: the field is filled only through MostraObservacao.
    EdtObsPedido->setReadOnly(true);
    linha->addWidget(EdtObsPedido, 1);
    return PnobsPedido;
}

QWidget* PaginaPedidos::MontaBotoes() {
    auto* botoes = Cria<QFrame>(this, "PnBotoes");
    auto* linha = LinhaDoPainel(botoes);
    BtnDownloadXml = Cria<QToolButton>(botoes, "BtnDownloadXml");
    BtnDownloadXml->setText(QStringLiteral("Download XML"));
    BtnDownloadXml->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    BtnDownloadXml->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnDownloadXml->setEnabled(false);
    linha->addWidget(BtnDownloadXml);
    // MontaSaidas parents its buttons to BtnDownloadXml's parent, so it must run after that button
    // is created.
    MontaSaidas(linha);
    linha->addStretch(1);
    return botoes;
}

void PaginaPedidos::MontaSaidas(QHBoxLayout* linha) {
    using Saida = void (*)(QWidget*, Contexto&, TDM&, int);
    const struct {
        const char* nome;
        const char* texto;
        QStyle::StandardPixmap icone;
        Saida saida;
    } botoes[] = {
        {"BtnImprimePedido", "Imprimir Pedido", QStyle::SP_FileDialogDetailedView,
         [](QWidget* p, Contexto& c, TDM& d, int n) { ImprimirPedido(p, c, d, n); }},
        {"BtnPdfPedido", "Salvar PDF", QStyle::SP_DialogSaveButton,
         [](QWidget* p, Contexto& c, TDM& d, int n) { SalvarPdfPedido(p, c, d, n); }},
        {"BtnCsvPedido", "Exportar CSV", QStyle::SP_FileIcon,
         [](QWidget* p, Contexto& c, TDM& d, int n) { ExportarCsvPedido(p, c, d, n); }},
    };
    for (const auto& b : botoes) {
        auto* botao = Cria<QToolButton>(BtnDownloadXml->parentWidget(), b.nome);
        botao->setText(QString::fromUtf8(b.texto));
        botao->setIcon(QApplication::style()->standardIcon(b.icone));
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setEnabled(false);
        // The order is read at click time, so each output acts on the order current at that
        // moment. A result of 0 means no order, and the click then does nothing.
        connect(botao, &QToolButton::clicked, this, [this, saida = b.saida] {
            if (const int numero = PedidoSelecionado()) saida(this, ctx_, dm_, numero);
        });
        linha->addWidget(botao);
        saidas_.push_back(botao);
    }
    // Both a content change and a move to another record can change whether an order is selected.
    // Until the first such signal, the buttons stay disabled.
    connect(&dm_.QryPed, &DataSet::ConteudoMudou, this, &PaginaPedidos::HabilitaSaidas);
    connect(&dm_.QryPed, &DataSet::RegistroAtualMudou, this, &PaginaPedidos::HabilitaSaidas);
}

int PaginaPedidos::PedidoSelecionado() const {
    DataSet& ped = dm_.QryPed;
    // An inactive or empty data set gives 0, the same as an order with code 0. Every caller here
    // treats 0 as meaning no order.
    if (!ped.Active() || ped.IsEmpty()) return 0;
    return ped.FieldByName(QStringLiteral("COD_PED")).AsInteger();
}

void PaginaPedidos::HabilitaSaidas() {
    // A code of 0 or below disables all three outputs.
    const bool selecionado = PedidoSelecionado() > 0;
    for (QToolButton* b : saidas_)
        b->setEnabled(selecionado);
}

void PaginaPedidos::MontaMenu() {
    PopupMenu3 = Cria<QMenu>(this, "PopupMenu3");
    ReEnviaressePedido1 =
        CriaAcao(PopupMenu3, "ReEnviaressePedido1", QStringLiteral("ReEnviar esse Pedido (Não Recomendado)"));
    CancelarPedidoNo1 =
        CriaAcao(PopupMenu3, "CancelarPedidoNo1", QStringLiteral("Cancelar Pedido (Não Recomendado)"));
    ImportarItensdoPedido1 =
        CriaAcao(PopupMenu3, "ImportarItensdoPedido1", QStringLiteral("Importar Itens do Pedido"));
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    // With PopupMenu3 as the context object, the connection ends when the menu is destroyed. The
    // grid-local position is mapped to screen coordinates for popup().
    connect(DBGrid3, &QWidget::customContextMenuRequested, PopupMenu3,
            [this](const QPoint& p) { PopupMenu3->popup(DBGrid3->mapToGlobal(p)); });
    connect(PopupMenu3, &QMenu::aboutToShow, this, &PaginaPedidos::PopupMenu3Popup);
    connect(ReEnviaressePedido1, &QAction::triggered, this, [this] { comandos_.ReEnviaressePedido1Click(); });
    connect(CancelarPedidoNo1, &QAction::triggered, this, [this] { comandos_.CancelarPedidoNo1Click(); });
    connect(ImportarItensdoPedido1, &QAction::triggered, this,
            [this] { comandos_.ImportarItensdoPedido1Click(); });
}

void PaginaPedidos::PopupMenu3Popup() {
    const ItensMenuPedido itens = comandos_.PopupMenu3Popup();
    ReEnviaressePedido1->setEnabled(itens.ReEnviar);
    CancelarPedidoNo1->setEnabled(itens.Cancelar);
    ImportarItensdoPedido1->setEnabled(itens.Importar);
}

void PaginaPedidos::CarregaFiltroPedidos() {
    TComboBoxKey* cb = CbFiltroPedidos;
    const QSignalBlocker quieto(cb);
    cb->Clear();
    const std::vector<ItemFiltroPedidos> itens = ItensFiltroPedidos();
    // "Todos" comes after the initial selection, as the last item.
    for (size_t i = 0; i + 1 < itens.size(); ++i)
        cb->AddItemKey(itens[i].Texto, itens[i].Chave);
    cb->SetPos_PelaKey(ChaveFiltroInicial);
    cb->AddItemKey(itens.back().Texto, itens.back().Chave);
}

void PaginaPedidos::LigaGrades() {
    // Each model is a child of its grid, so it is deleted together with that grid.
    pedidos_ = new ModeloGradePedido(dm_.QryPed, ColunasGradePedidos(), DBGrid3);
    DBGrid3->setModel(pedidos_);
    itens_ = new ModeloGradePedido(dm_.QryPedItens, ColunasGradeItens(), DBGrid2);
    DBGrid2->setModel(itens_);
    // Every model reset, that is every content change of the data set, widens the grid's columns
    // again.
    for (QTableView* grade : {DBGrid3, DBGrid2})
        connect(grade->model(), &QAbstractItemModel::modelReset, grade,
                [grade] { AlargaColunasAoConteudo(grade); });
    // The user's row becomes the current order; the data set's moves select the row.
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                DataSet& ped = dm_.QryPed;
                // Comparing with ped.Linha() keeps MoveTo from running when the data set is
                // already on that row. That check, together with the early return in
                // SegueRegistroAtual, stops the grid and the data set from echoing each other's
                // moves.
                if (atual.isValid() && ped.Active() && atual.row() != ped.Linha()) ped.MoveTo(atual.row());
            });
    connect(&dm_.QryPed, &DataSet::RegistroAtualMudou, this, &PaginaPedidos::SegueRegistroAtual);
}

void PaginaPedidos::SegueRegistroAtual(int linha) {
    // Rows outside the model, such as -1, are ignored, and so is the row already current. The
    // current column is kept, or column 0 when there is none.
    if (linha < 0 || linha >= pedidos_->rowCount() || DBGrid3->currentIndex().row() == linha) return;
    DBGrid3->setCurrentIndex(pedidos_->index(linha, qMax(0, DBGrid3->currentIndex().column())));
}

bool PaginaPedidos::DataMudadaPeloUsuario() const {
    // A date typed into the field counts because the field itself has the focus.
    if (EdtDtPedido->hasFocus()) return true;
    // A day picked in the calendar popup: the popup's calendar holds the focus, not the field.
    const QWidget* foco = QApplication::focusWidget();
    const QCalendarWidget* calendario = EdtDtPedido->calendarWidget();
    return foco && calendario && (foco == calendario || calendario->isAncestorOf(foco));
}

void PaginaPedidos::AoMostrar() {
    // With no database connection, the orders are left as they are.
    if (dm_.DB.Connected()) lista_.ListarPedidos();
}

void PaginaPedidos::PintaPaineis(const QColor& cor) {
    PintaFundo(PnFiltroPedidos, cor);
    PintaFundo(PnobsPedido, cor);
}

QString PaginaPedidos::ChaveFiltro() const {
    return CbFiltroPedidos->GetKeySelect();
}

QString PaginaPedidos::TextoData() const {
    return EdtDtPedido->text();
}

void PaginaPedidos::MostraObservacao(const QString& obs) {
    EdtObsPedido->setText(obs);
    // The cursor goes back to 0 so a long note shows from its beginning.
    EdtObsPedido->setCursorPosition(0);
}

void PaginaPedidos::HabilitaDownloadXml(bool habilitado) {
    BtnDownloadXml->setEnabled(habilitado);
}

void PaginaPedidos::BuscarProdutos() {
    // The page does nothing further with the request; it only emits BuscaProdutosPedida for
    // whatever is connected to it.
    Q_EMIT BuscaProdutosPedida();
}
