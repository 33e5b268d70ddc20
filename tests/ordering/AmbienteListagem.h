#pragma once
// A fresh database with a small catalogue, the product list over it and a panel of plain values
// whose change events run the list's handlers, as the window's controls do.
#include "ordering/ListagemProdutos.h"
#include "tests/dbsupport/BancoTeste.h"
#include <QDate>
#include <gtest/gtest.h>
#include <vector>

struct ProdutoTeste {
    int cod;
    const char* nome;
    int estoque;
    const char* precoFinal;
    const char* vlrST = "0";
    const char* emPromocao = "N";
    int diasPromo = 0;
    const char* codBarra = "";
    int qntMax = 0;
    const char* fabricante = "LAB";
};

inline void GravaProdutos(TDM& dm, const std::vector<ProdutoTeste>& produtos) {
    for (const ProdutoTeste& p : produtos)
        GravaProduto(
            dm, {{"COD", p.cod},
                 {"NOME", p.nome},
                 {"NOMECOMPLETO", QString::fromUtf8(p.nome) + " " + p.fabricante},
                 {"FABRICANTE", p.fabricante},
                 {"ESTOQUE", p.estoque},
                 {"PRECOFINAL", Currency::FromText(p.precoFinal)},
                 {"VLRST", Currency::FromText(p.vlrST)},
                 {"EMPROMOCAO", p.emPromocao},
                 {"DATAFINALPROMO", p.diasPromo ? Valor(QDate(2030, 1, 1).addDays(p.diasPromo)) : Valor()},
                 {"CODBARRA", p.codBarra},
                 {"QNTMAX", p.qntMax}});
}

struct AmbienteListagem : AmbienteBanco {
    AmbienteListagem() {
        ctx.DadosCli.AplicarST = true;
        painel.AoMudarTexto = [this] { lista.EDTNomeChange(); };
        painel.AoMarcarModo = [this] { lista.RBTodosClick(); };
    }
    // The codes of the listed rows, in the order shown.
    std::vector<int> Codigos() {
        std::vector<int> r;
        const int c = dm.TBProd.IndiceCampo("COD");
        for (int i = 0; i < dm.TBProd.RecordCount(); ++i)
            r.push_back(dm.TBProd.ValorEm(i, c).AsInteger());
        return r;
    }
    // Types a quantity into the current row and posts it, as the grid does.
    void DigitaQuantidade(int cod, const Valor& qnt) {
        ASSERT_TRUE(dm.TBProd.Locate("COD", cod));
        dm.TBProd.Edit();
        dm.TBProd.SetField("QNT", qnt);
        dm.TBProd.Post();
    }

    PainelProdutosMemoria painel;
    ListagemProdutos lista{ctx, dm, painel};
};
