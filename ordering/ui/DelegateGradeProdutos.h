#pragma once
// The product grid's keyboard and quantity editor. Letters jump to the first product of that
// letter and Enter posts and moves to the next product, in the grid and in the quantity editor
// alike (letters never reach the cell); every other key reaches the grid as usual. The editor
// takes an integer or nothing.
#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;
class QTableView;
class ListagemProdutos;

class DelegateGradeProdutos : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // Installs itself on the grid as its delegate and keyboard filter.
    DelegateGradeProdutos(QTableView& grade, ListagemProdutos& lista);

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& indice) const override;

    // Puts the text of an open quantity editor into the data set and closes the editor.
    void FechaEditor();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QTableView& grade_;
    ListagemProdutos& lista_;
    mutable QPointer<QLineEdit> editor_;
};
