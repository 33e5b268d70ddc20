#pragma once
// The order page's grids, DBGrid3 (orders, QryPed) and DBGrid2 (items, QryPedItens): a read-only
// model over a data set with the grid's columns in order, the fields' display formats, the status
// text instead of its number, and every second row grey.
#include <QAbstractTableModel>
#include <span>
#include <vector>

class DataSet;

struct ColunaPedido {
    const char16_t* Campo;
    const char16_t* Titulo;
};

std::span<const ColunaPedido> ColunasGradePedidos(); // DBGrid3
std::span<const ColunaPedido> ColunasGradeItens();   // DBGrid2

class ModeloGradePedido : public QAbstractTableModel {
    Q_OBJECT
  public:
    ModeloGradePedido(DataSet& ds, std::span<const ColunaPedido> colunas, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

  private:
    void Reinicia();

    DataSet& ds_;
    std::span<const ColunaPedido> colunas_;
    std::vector<int> campos_; // data-set field of each column, -1 when absent
};

// The grey of the even rows (record numbers 2, 4, 6, ...).
inline constexpr unsigned CorLinhaPar = 0xD2D2D2;
