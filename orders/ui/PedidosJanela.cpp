/*
 * Builds the controller of the orders page. The constructor fills the status filter, attaches grid
 * models to QryPed and QryPedItens, and connects the filter, the date, the tab and the download
 * button, so that user actions reach lista_.ListarPedidos or BaixarXmlPedido. The order grid and
 * QryPed keep each other's current row in step, and each side skips a row that is already current,
 * so neither triggers the other again. The PainelPedidos overrides let lista_ read the filter key
 * and date text and drive the observation edit, the XML button and the product listing.
 */
#include "orders/ui/PedidosJanela.h"

#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Contexto.h"
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/MyDateEdit.h"
#include "db/TDM.h"
#include "orders/BaixarXmlPedido.h"
#include "orders/ui/ModeloGradePedido.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {
// Index of the orders tab in c_.pag1; only switching to this tab lists the orders.
constexpr int PaginaPedidos = 1;
}

// lista_ gets *this as its panel; it is declared after c_ and buscarProdutos_, so both are already
// bound when it is built.
PedidosJanela::PedidosJanela(TFrmPrinc& janela, TDM& dm, std::function<void()> buscarProdutos)
    : QObject(&janela), ctx_(janela.Ctx()), dm_(dm), c_(janela.Componentes()),
      buscarProdutos_(std::move(buscarProdutos)), lista_(janela.Ctx(), dm, *this) {
    CarregaFiltroPedidos();
    // Must run before anything calls ModeloPedidos or ModeloItens, which dereference pedidos_ and
    // itens_.
    LigaGrades();
    // Changes made by the program itself (the filling above, the initial date) list nothing.
    connect(c_.CbFiltroPedidos, &QComboBox::currentIndexChanged, this, [this] {
        if (c_.CbFiltroPedidos->hasFocus()) lista_.ListarPedidos();
    });
    connect(c_.EdtDtPedido, &QDateEdit::dateChanged, this, [this] {
        if (c_.EdtDtPedido->hasFocus()) lista_.ListarPedidos();
    });
    connect(c_.pag1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == PaginaPedidos) tab2Show();
    });
    connect(c_.BtnDownloadXml, &QToolButton::clicked, this, &PedidosJanela::BtnDownloadXmlClick);
    // The hook captures this, so the destructor resets it; from then on Contexto holds no pointer
    // to a destroyed object.
    janela.Ctx().ListarPedidos = [this] { lista_.ListarPedidos(); };
}

PedidosJanela::~PedidosJanela() {
    ctx_.ListarPedidos = nullptr;
}

void PedidosJanela::CarregaFiltroPedidos() {
    TComboBoxKey* cb = c_.CbFiltroPedidos;
    // The blocker silences currentIndexChanged while the items are cleared and added, and releases
    // the combo when it leaves scope.
    const QSignalBlocker quieto(cb);
    cb->Clear();
    const std::vector<ItemFiltroPedidos> itens = ItensFiltroPedidos();
    // "Todos" comes after the initial selection, as the last item.
    for (size_t i = 0; i + 1 < itens.size(); ++i)
        cb->AddItemKey(itens[i].Texto, itens[i].Chave);
    cb->SetPos_PelaKey(ChaveFiltroInicial);
    cb->AddItemKey(itens.back().Texto, itens.back().Chave);
}

void PedidosJanela::LigaGrades() {
    // Each model is parented to its grid, so the grid's destruction frees it; pedidos_ and itens_
    // are raw and never deleted here.
    pedidos_ = new ModeloGradePedido(dm_.QryPed, ColunasGradePedidos(), c_.DBGrid3);
    c_.DBGrid3->setModel(pedidos_);
    itens_ = new ModeloGradePedido(dm_.QryPedItens, ColunasGradeItens(), c_.DBGrid2);
    c_.DBGrid2->setModel(itens_);
    // The user's row becomes the current order; the data set's moves select the row.
    connect(c_.DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                DataSet& ped = dm_.QryPed;
                // The row check stops the echo: MoveTo raises RegistroAtualMudou, and
                // SegueRegistroAtual finds that row already current and returns.
                if (atual.isValid() && ped.Active() && atual.row() != ped.Linha()) ped.MoveTo(atual.row());
            });
    connect(&dm_.QryPed, &DataSet::RegistroAtualMudou, this, &PedidosJanela::SegueRegistroAtual);
}

void PedidosJanela::SegueRegistroAtual(int linha) {
    QTableView* grade = c_.DBGrid3;
    // Rows out of range, such as -1 on an empty list, and the row already current are ignored.
    if (linha < 0 || linha >= pedidos_->rowCount() || grade->currentIndex().row() == linha) return;
    // The current column is kept; with no current cell, column -1 becomes 0 through qMax.
    grade->setCurrentIndex(pedidos_->index(linha, qMax(0, grade->currentIndex().column())));
}

QString PedidosJanela::ChaveFiltro() const {
    return c_.CbFiltroPedidos->GetKeySelect();
}

QString PedidosJanela::TextoData() const {
    return c_.EdtDtPedido->text();
}

void PedidosJanela::MostraObservacao(const QString& obs) {
    c_.EdtObsPedido->setText(obs);
    c_.EdtObsPedido->setCursorPosition(0);
}

void PedidosJanela::HabilitaDownloadXml(bool habilitado) {
    c_.BtnDownloadXml->setEnabled(habilitado);
}

void PedidosJanela::BuscarProdutos() {
    // An empty function is skipped silently.
    if (buscarProdutos_) buscarProdutos_();
}

void PedidosJanela::tab2Show() {
    if (dm_.DB.Connected()) lista_.ListarPedidos();
}

void PedidosJanela::BtnDownloadXmlClick() {
    BaixarXmlPedido(ctx_, lista_.ChaveNFeAtual());
}

// The QObject parent is the window, which deletes the object; the caller must not delete the
// returned pointer.
PedidosJanela* LigaPedidos(TFrmPrinc& janela, TDM& dm, std::function<void()> buscarProdutos) {
    return new PedidosJanela(janela, dm, std::move(buscarProdutos));
}
