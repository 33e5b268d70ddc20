#pragma once
// The "Produtos" page brought to life: GridProd shows TBProd, the search panel's controls list
// again, the grid's keyboard, title clicks and current row follow the product list. It lives
// as long as the main window; other routines reach the list through Lista().
#include "ordering/ListagemProdutos.h"
#include "ordering/ui/PainelProdutosJanela.h"
#include <QObject>

class TFrmPrinc;
class TDM;
class ModeloGradeProdutos;
class DelegateGradeProdutos;

class ProdutosJanela : public QObject {
    Q_OBJECT
  public:
    ProdutosJanela(TFrmPrinc& janela, TDM& dm);

    ListagemProdutos& Lista() { return lista_; }
    ModeloGradeProdutos& Modelo() { return *modelo_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void LigaPesquisa();
    void LigaGrade();
    void SegueRegistroAtual(int linha);

    TFrmPrinc& janela_;
    TDM& dm_;
    PainelProdutosJanela painel_;
    ListagemProdutos lista_;
    ModeloGradeProdutos* modelo_ = nullptr;
    DelegateGradeProdutos* delegate_ = nullptr;
    int coluna_ = -1; // kept across listings, which reset the grid
};

// Wires the product page of the window to the data module; owned by the window.
ProdutosJanela* LigaProdutos(TFrmPrinc& janela, TDM& dm);
