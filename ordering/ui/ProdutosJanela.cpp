/*
 * Brings the main window's existing "Produtos" controls to life. A PainelProdutosJanela over those
 * controls feeds a ListagemProdutos, and GridProd gets a new ModeloGradeProdutos and delegate in
 * place of its earlier model. Column widths and hidden columns carry over from the earlier model
 * by field name. The grid and TBProd follow each other's current row, and the window's Close event
 * posts any quantity still in the editor.
 */
#include "ordering/ui/ProdutosJanela.h"
#include "app/ui/TFrmPrinc.h"
#include "db/TDM.h"
#include "ordering/ui/DelegateGradeProdutos.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

// Hidden columns and widths, by field, survive the change of model.
struct FormaColunas {
    // The key is the field name a model returns as horizontal header data under Qt::UserRole; the
    // value is the column's hidden flag and width.
    QHash<QString, std::pair<bool, int>> porCampo;

    static FormaColunas De(QTableView* grade) {
        FormaColunas f;
        const QAbstractItemModel* m = grade->model();
        // A grid without a model gives an empty shape, which then matches no column in Aplica.
        for (int c = 0; m && c < m->columnCount(); ++c)
            f.porCampo.insert(m->headerData(c, Qt::Horizontal, Qt::UserRole).toString(),
                              {grade->isColumnHidden(c), grade->columnWidth(c)});
        return f;
    }
    void Aplica(QTableView* grade) const {
        const QAbstractItemModel* m = grade->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            const auto it = porCampo.constFind(m->headerData(c, Qt::Horizontal, Qt::UserRole).toString());
            // Fields the earlier model lacked keep the new model's defaults, and a zero width
            // leaves the default width in place.
            if (it == porCampo.constEnd()) continue;
            grade->setColumnHidden(c, it->first);
            if (it->second > 0) grade->setColumnWidth(c, it->second);
        }
    }
};

} // namespace

ProdutosJanela::ProdutosJanela(TFrmPrinc& janela, TDM& dm)
    : QObject(&janela), janela_(janela), dm_(dm), painel_(janela), lista_(janela.Ctx(), dm, painel_) {
    LigaGrade();
    LigaPesquisa();
    // A quantity still being typed when the window closes is kept.
    janela_.installEventFilter(this);
}

void ProdutosJanela::LigaPesquisa() {
    ComponentesPrinc& c = janela_.Componentes();
    connect(c.EDTNome, &QLineEdit::textChanged, this, [this] { lista_.EDTNomeChange(); });
    // Enter in the search field goes to the grid's quantity column.
    connect(c.EDTNome, &QLineEdit::returnPressed, this, [this] { painel_.FocaGradeProdutos(); });
    for (QRadioButton* b : {c.RBTodos, c.RbPromocao, c.RbPedido})
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) lista_.RBTodosClick();
        });
    connect(c.CBEstoque, &QCheckBox::toggled, this, [this] { lista_.CBEstoqueClick(); });
}

void ProdutosJanela::LigaGrade() {
    QTableView* grade = janela_.Componentes().GridProd;
    // The grid paints its first screen at once and the rest of a long list follows while the
    // person goes on typing; a maximised window on a 1080-line screen shows about 45 rows.
    dm_.TBProd.LinhasPrimeiraBusca = 64;
    // The shape must be read before setModel, while the earlier model still answers headerData.
    const FormaColunas forma = FormaColunas::De(grade);
    QAbstractItemModel* anterior = grade->model();
    modelo_ = new ModeloGradeProdutos(dm_.TBProd, lista_, grade);
    grade->setModel(modelo_);
    // Only a model the grid owned is deleted, and only later, so events already queued for it can
    // finish; a model owned elsewhere is left alone.
    if (anterior && anterior->parent() == grade) anterior->deleteLater();
    forma.Aplica(grade);
    delegate_ = new DelegateGradeProdutos(*grade, lista_);

    QHeaderView* titulos = grade->horizontalHeader();
    titulos->setSortIndicatorShown(false);
    connect(titulos, &QHeaderView::sectionClicked, this, [this](int coluna) { modelo_->sort(coluna); });
    // This is connected after setModel because setModel replaced the selection model.
    connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (!atual.isValid()) return;
                coluna_ = atual.column();
                if (atual.row() != anterior.row()) lista_.MoveParaLinha(atual.row());
            });
    connect(&dm_.TBProd, &DataSet::RegistroAtualMudou, this, &ProdutosJanela::SegueRegistroAtual);
}

void ProdutosJanela::SegueRegistroAtual(int linha) {
    QTableView* grade = janela_.Componentes().GridProd;
    const QModelIndex atual = grade->currentIndex();
    // The same guard as on the page: unknown rows and the row already current stop the loop
    // between the grid and TBProd.
    if (linha < 0 || linha >= modelo_->rowCount() || (atual.isValid() && atual.row() == linha)) return;
    const int coluna = atual.isValid() ? atual.column() : coluna_ >= 0 ? coluna_ : ColunaQuantidade;
    grade->setCurrentIndex(modelo_->index(linha, coluna));
}

bool ProdutosJanela::eventFilter(QObject* objeto, QEvent* evento) {
    // The close still goes ahead, because the event is passed on to the base and not consumed.
    if (objeto == &janela_ && evento->type() == QEvent::Close) {
        delegate_->FechaEditor();
        lista_.PostaPendente();
    }
    return QObject::eventFilter(objeto, evento);
}

ProdutosJanela* LigaProdutos(TFrmPrinc& janela, TDM& dm) {
    // The object is parented to the window through its QObject base, so the window deletes it.
    return new ProdutosJanela(janela, dm);
}
