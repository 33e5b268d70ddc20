#pragma once
// The product grid's columns, in order, and a model that shows them with no rows until the
// catalogue is bound. Every model of this grid answers Qt::UserRole on the horizontal header
// with the column's field name, which is how columns are found by field.
#include <QAbstractTableModel>
#include <span>

struct ColunaGrade {
    const char16_t* Campo;
    const char16_t* Titulo;
    bool Negrito = false;
    bool FundoCinza = false;
    bool Editavel = false;
};

std::span<const ColunaGrade> ColunasGradeProdutos();
// Index of the quantity column, where the focus goes.
inline constexpr int ColunaQuantidade = 2;

class ModeloProdutosVazio : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
};
