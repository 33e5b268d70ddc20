#pragma once
// The preview's grid: every line of the purchase list with its outcome, coloured by it.
#include "ordering/ImportacaoLista.h"
#include <QAbstractTableModel>

class ModeloImportacaoLista : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Coluna { ColLinha, ColCodigo, ColQnt, ColProduto, ColSituacao, ColMotivo, NumColunas };

    explicit ModeloImportacaoLista(QObject* pai = nullptr) : QAbstractTableModel(pai) {}
    void Define(const ResultadoImportacao* resultado);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

  private:
    const ResultadoImportacao* resultado_ = nullptr;
};

// "Importada (Somada à Linha 3)", the reason of a line not imported, the warnings.
QString TextoMotivoLinha(const ResultadoLinha& l);
