#pragma once
// The download window: what is being fetched, how far it got, and a Cancel that asks first.
#include "common/Interacao.h"
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TFrmDownload : public QDialog {
    Q_OBJECT
  public:
    using Transferencia = std::function<void(const ProgressoTransferencia&)>;

    TFrmDownload(QWidget* pai, Transferencia transfere);

    bool Cancelado() const { return cancelado_; }

    QLabel* Label1 = nullptr;
    QLabel* LbProg = nullptr;
    QProgressBar* Barra = nullptr;
    QPushButton* BtnCancel = nullptr;
    QTimer* Timer1 = nullptr;

  protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

  private:
    void FormShow();
    void Timer1Timer();
    void BtnCancelClick();
    bool IdHTTPWork(qint64 recebidos, qint64 total);
    void IdHTTPWorkEnd();

    Transferencia transfere_;
    bool cancelado_ = false;
    bool transferindo_ = false;
};

// Shows the window modally over `pai` and runs the transfer in it; false when the user cancelled.
bool MostraFrmDownload(QWidget* pai, const TFrmDownload::Transferencia& transfere);
