#pragma once
// The preview of a purchase list before anything is written: the counts on top, every line with
// its outcome, adding to or replacing the order being typed, "Importar", "Cancelar" and
// "Salvar Relatório" (the lines not imported, as CSV).
#include "ordering/ImportacaoLista.h"
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class ModeloImportacaoLista;

class TFrmImportaLista : public QDialog {
    Q_OBJECT
  public:
    TFrmImportaLista(ListaCompras lista, CatalogoImportacao catalogo, const QString& arquivo,
                     QWidget* pai = nullptr);

    ModoImportacao Modo() const;
    const ResultadoImportacao& Resultado() const { return resultado_; }
    // Writes the report; a failure shows the error box.
    bool SalvaRelatorio(const QString& arquivo);

  private:
    void Avalia();
    void BtnRelatorioClick();

    ListaCompras lista_;
    CatalogoImportacao catalogo_;
    ResultadoImportacao resultado_;
    ModeloImportacaoLista* modelo_;
    QLabel* LbContagem;
    QTableView* GridLinhas;
    QRadioButton *RbSomar, *RbSubstituir;
    QPushButton *BtnImportar, *BtnCancelar, *BtnRelatorio;
};

// The counts line on top of the preview.
QString TextoContagem(const ResultadoImportacao& r);
