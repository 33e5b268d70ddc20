#pragma once
// "Configurar Proxy": the proxy through which the web-service requests go. Edits the record it is
// given; the values reach the disk with the next save of the configuration.
#include "common/Contexto.h"
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TComboBoxKey;

class TFrmProxy : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmProxy(TDadosProxy& proxy, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void FormCreate();
    void FormShow();
    void Btn1Click();

    TDadosProxy& proxy_;
    QCheckBox* CbTemProxy;
    QLineEdit* EdtHost;
    QLineEdit* EdtUsuario;
    QLineEdit* EdtSenha;
    QSpinBox* Edtporta;
    TComboBoxKey* CbTipo;
    QPushButton* Btn1;
    QPushButton* Btn2;
};

// The main window's "Configurar Proxy": the dialog modally over `pai`, freed on every path.
void Proxy1Click(QWidget* pai, TDadosProxy& proxy);
