/*
 * Implements PainelProdutos over the main window's own controls, reached through the
 * ComponentesPrinc reference taken once at construction, so the window must outlive this object.
 * Each query reads a control directly, and moving to the grid is left to the window.
 */
#include "ordering/ui/PainelProdutosJanela.h"
#include "app/ui/TFrmPrinc.h"
#include "ordering/ModosListagem.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

PainelProdutosJanela::PainelProdutosJanela(TFrmPrinc& janela) : janela_(janela), c_(janela.Componentes()) {}

QRadioButton* PainelProdutosJanela::Botao(int modo) const {
    // Unknown modes give nullptr, which makes Marcado false and Marca do nothing.
    switch (modo) {
    case ModoTodos:
        return c_.RBTodos;
    case ModoPromocao:
        return c_.RbPromocao;
    case ModoPedido:
        return c_.RbPedido;
    default:
        return nullptr;
    }
}

QString PainelProdutosJanela::TextoPesquisa() const {
    return c_.EDTNome->text();
}

void PainelProdutosJanela::LimpaPesquisa() {
    c_.EDTNome->clear();
}

bool PainelProdutosJanela::Marcado(int modo) const {
    const QRadioButton* b = Botao(modo);
    return b && b->isChecked();
}

void PainelProdutosJanela::Marca(int modo) {
    if (QRadioButton* b = Botao(modo)) b->setChecked(true);
}

bool PainelProdutosJanela::ApenasComEstoque() const {
    return c_.CBEstoque->isChecked();
}

void PainelProdutosJanela::FocaGradeProdutos() {
    janela_.FocaGradeProdutos();
}

void PainelProdutosJanela::MostraTotais(const RotulosTotais& r) {
    c_.LbTotProd->setText(r.LbTotProd);
    c_.LbQntItens->setText(r.LbQntItens);
    c_.LbTotST->setText(r.LbTotST);
    c_.LbTotal->setText(r.LbTotal);
}
