#pragma once
// "Finalizando Pedido...": the payment condition and the observation of the order being
// confirmed, with its totals, its type (normal or complement) and the distributor's notice.
// Made once with the main window and shown modally for each order.
#include "common/Currency.h"
#include "common/Interacao.h"
#include <QDialog>

struct Contexto;
class TDM;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboBoxKey;
class TMyCurrencyEdit;

class TFrmDefineCPgto : public QDialog {
    Q_OBJECT
  public:
    TFrmDefineCPgto(Contexto& ctx, TDM& dm, QWidget* parent = nullptr);

    // Shows the dialog for the order; on OK, fills its condition and observation.
    bool Executa(PedidoCondicaoPagamento& pedido);

    bool HeCompl = false;
    // One parcel of the selected condition; kept when nothing is selected, and between orders.
    Currency ValorParcela;

    void CarregaCondicoes();
    void CbCPgtoChange();
    void Btn1Click();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void FormShow();
    Currency TotalProdutos() const;

    Contexto& ctx_;
    TDM& dm_;
    QLineEdit* EdtTipo;
    TComboBoxKey* CbCPgto;
    TMyCurrencyEdit* EdtTotalPr;
    TMyCurrencyEdit* EdtTotal;
    TMyCurrencyEdit* EdtParcelas;
    QLineEdit* EdtObs;
    QLabel* LbAviso;
    QPushButton* Btn1;
    QPushButton* Btn2;
};
