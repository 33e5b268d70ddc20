#pragma once
// What the product list reads from and shows on its search panel: the search text, the
// radio buttons of the list mode, "Apenas com Estoque", the focus on the grid and the totals.
// The main window implements it over its controls; PainelProdutosMemoria keeps plain values.
#include "ordering/TotaisPedido.h"
#include <QString>
#include <functional>

class PainelProdutos {
  public:
    virtual ~PainelProdutos() = default;

    virtual QString TextoPesquisa() const = 0;
    // Empties the search text; as any change of the text, that lists again.
    virtual void LimpaPesquisa() = 0;
    virtual bool Marcado(int modo) const = 0;
    // Checks the mode's radio button; checking one that was not checked lists again.
    virtual void Marca(int modo) = 0;
    virtual bool ApenasComEstoque() const = 0;
    virtual void FocaGradeProdutos() = 0;
    virtual void MostraTotais(const RotulosTotais& rotulos) = 0;
};

// The panel without a window (the headless front, tests). Its two callbacks play the part of
// the controls' change events.
class PainelProdutosMemoria : public PainelProdutos {
  public:
    QString Texto;
    int Modo = 0;
    bool Estoque = true;
    RotulosTotais Rotulos{"Total dos Produtos: 0.00", "Qnt. Itens: 00", "Total ST: 0.00",
                          "Total Pedido: 0.00"};
    int Focos = 0;
    std::function<void()> AoMudarTexto, AoMarcarModo;

    QString TextoPesquisa() const override { return Texto; }
    void LimpaPesquisa() override {
        if (Texto.isEmpty()) return;
        Texto.clear();
        if (AoMudarTexto) AoMudarTexto();
    }
    bool Marcado(int modo) const override { return Modo == modo; }
    void Marca(int modo) override {
        if (Modo == modo) return;
        Modo = modo;
        if (AoMarcarModo) AoMarcarModo();
    }
    bool ApenasComEstoque() const override { return Estoque; }
    void FocaGradeProdutos() override { ++Focos; }
    void MostraTotais(const RotulosTotais& r) override { Rotulos = r; }
};
