#pragma once
// The search panel of the main window's "Produtos" page, as the product list sees it.
#include "ordering/PainelProdutos.h"

class TFrmPrinc;
struct ComponentesPrinc;
class QRadioButton;

class PainelProdutosJanela : public PainelProdutos {
  public:
    explicit PainelProdutosJanela(TFrmPrinc& janela);

    QString TextoPesquisa() const override;
    void LimpaPesquisa() override;
    bool Marcado(int modo) const override;
    void Marca(int modo) override;
    bool ApenasComEstoque() const override;
    void FocaGradeProdutos() override;
    void MostraTotais(const RotulosTotais& rotulos) override;

  private:
    QRadioButton* Botao(int modo) const;

    TFrmPrinc& janela_;
    ComponentesPrinc& c_;
};
