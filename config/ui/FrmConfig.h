#pragma once
// "Dados do Cliente": the client code, CNPJ and password with which the pharmacy logs in.
// Edits the record it is given; saving to disk is the configuration archive's task.
#include "common/Contexto.h"
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrmConfig : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmConfig(TDadosCli& dados, QWidget* parent = nullptr);

    // The warnings of a field left empty; the focus goes to that field.
    bool TestaCampos();

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    void FormShow();
    void Btn1Click();
    QString CnpjDigitado() const;

    TDadosCli& dados_;
    QLineEdit* EdtCodCli;
    QLineEdit* EdtCnpj;
    QLineEdit* EdtSenha;
    QPushButton* Btn1;
    QPushButton* Btn2;
};

// Shows the dialog modally over `pai`; true when the user confirmed with OK.
bool MostraFrmConfig(QWidget* pai, TDadosCli& dados);
