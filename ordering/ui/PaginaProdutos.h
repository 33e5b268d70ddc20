#pragma once
// The "Produtos" page: the search panel, the product grid over TBProd with its keyboard and
// quantity editor, the banner over the grid and the totals strip. It owns its controls (named as
// the rest of the program knows them: EDTNome, RBTodos, CBEstoque, GridProd, LbDica, Pan3...) and
// the product list that drives them; the window adds it as a tab and reaches it through the
// methods below.
#include "ordering/ListagemProdutos.h"
#include "ordering/PainelProdutos.h"
#include <QWidget>

class DelegateGradeProdutos;
class ModeloGradeProdutos;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
struct Contexto;
class TDM;

class PaginaProdutos : public QWidget, public PainelProdutos {
    Q_OBJECT
  public:
    PaginaProdutos(Contexto& ctx, TDM& dm, QWidget* pai = nullptr);

    ListagemProdutos& Lista() { return lista_; }
    ModeloGradeProdutos& Modelo() { return *modelo_; }
    QTableView* Grade() const { return grade_; }

    // The search panel as the product list reads it.
    QString TextoPesquisa() const override;
    void LimpaPesquisa() override;
    bool Marcado(int modo) const override;
    void Marca(int modo) override;
    bool ApenasComEstoque() const override;
    void FocaGradeProdutos() override;
    void MostraTotais(const RotulosTotais& rotulos) override;

    // The banner floating over the grid ("Buscando Dados!  Aguarde...").
    void MostraAviso(const QString& texto);
    void EscondeAviso();
    // F3: the search field.
    void FocaPesquisa();
    // A quantity still in the grid's editor goes to the data set (before confirming, clearing,
    // updating or closing).
    void FechaEditor();
    // The window is closing: the editor closed and a pending quantity posted.
    void GuardaPendente();
    // The lock: the search panel and the grid stop taking input.
    void Bloqueia();
    // The distributor's look: the search panel's colour and the columns it does not use.
    void PintaPainel(const QColor& cor);
    void EscondeColuna(const QString& campo);

  Q_SIGNALS:
    // A double click on a product (the photo window opens).
    void ProdutoDuploClique();
    // "Imprimir Pedido" and "Salvar PDF" of the order being typed (the printed order belongs to
    // the recorded orders' layer, which the window brings).
    void ImprimirPedidoAtual();
    void SalvarPdfPedidoAtual();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QWidget* MontaPesquisa();
    void MontaBotoesPedido(QHBoxLayout* linha);
    // A purchase list dropped on the grid, or chosen with "Importar Lista de Compras...".
    bool SoltaLista(QEvent* evento);
    void ImportaLista(const QString& arquivo);
    QTableView* MontaGrade();
    QWidget* MontaTotais();
    void MontaBanner();
    void LigaPesquisa();
    void LigaGrade();
    void PosicionaBanner();
    void SegueRegistroAtual(int linha);
    QRadioButton* Botao(int modo) const;

    Contexto& ctx_;
    TDM& dm_;
    ListagemProdutos lista_;
    QFrame* PnPesquisa = nullptr;
    QLineEdit* EDTNome = nullptr;
    QRadioButton *RBTodos = nullptr, *RbPromocao = nullptr, *RbPedido = nullptr;
    QCheckBox* CBEstoque = nullptr;
    QTableView* grade_ = nullptr; // GridProd
    QLabel* LbDica = nullptr;
    QLabel *LbQntItens = nullptr, *LbTotProd = nullptr, *LbTotST = nullptr, *LbTotal = nullptr;
    ModeloGradeProdutos* modelo_ = nullptr;
    DelegateGradeProdutos* delegate_ = nullptr;
    int coluna_ = -1; // kept across listings, which reset the grid
};
