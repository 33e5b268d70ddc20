#pragma once
// GridProd's model over the data module's TBProd: the grid's columns in order, the fields'
// display formats, the cell colours, and the quantity as the one editable column. Edits,
// moves and sorts go through the product list, which reports their failures.
#include "ordering/ui/ColunasGradeProdutos.h"
#include <QAbstractTableModel>
#include <vector>

class DataSet;
class ListagemProdutos;

class ModeloGradeProdutos : public QAbstractTableModel {
    Q_OBJECT
  public:
    ModeloGradeProdutos(DataSet& ds, ListagemProdutos& lista, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    // Always ascending, in memory; the order argument is ignored (no descending toggle).
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

    QString Campo(int coluna) const;

  private:
    void Reinicia();
    int IndiceDe(const char* campo) const;

    DataSet& ds_;
    ListagemProdutos& lista_;
    std::vector<int> campos_; // data-set field of each column, -1 when absent
    int qnt_ = -1, estoque_ = -1, qntMax_ = -1, emPromocao_ = -1;
    int linhas_ = 0; // rows the view knows; the data set may still be reading more
};
