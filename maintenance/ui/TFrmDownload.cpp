/*
 * Runs a caller-supplied transfer inside a modal dialog that shows progress and offers a confirmed
 * cancel. Showing the dialog arms a single-shot timer, and its timeout runs the whole transfer
 * synchronously. IdHTTPWork is the progress callback: it repaints, processes events and returns
 * false once cancelado_ is set. cancelado_ and transferindo_ together decide whether closing,
 * Escape or Cancel may end the dialog; while the transfer runs, only its return ends it, through
 * IdHTTPWorkEnd.
 */
#include "maintenance/ui/TFrmDownload.h"
#include "common/widgets/Mensagens.h"
#include "maintenance/ui/BarraProgresso.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// No border icons: only the transfer's end or a confirmed cancel closes the window.
constexpr Qt::WindowFlags SemIcones = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
} // namespace

TFrmDownload::TFrmDownload(QWidget* pai, Transferencia transfere)
    : QDialog(pai, SemIcones), transfere_(std::move(transfere)) {
    setObjectName(QStringLiteral("FrmDownload"));
    setWindowTitle(QStringLiteral("Baixando..."));
    setFixedSize(474, 144);

    Label1 = new QLabel(QStringLiteral("Fazendo Download do Arquivo! Aguarde..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont grande(QStringLiteral("Arial"));
    grande.setPixelSize(21);
    grande.setBold(true);
    Label1->setFont(grande);
    Label1->setAlignment(Qt::AlignCenter);
    LbProg = new QLabel(QStringLiteral("00%"), this);
    LbProg->setObjectName(QStringLiteral("LbProg"));
    LbProg->setAlignment(Qt::AlignCenter);
    BtnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    Barra = new QProgressBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setTextVisible(false);
    // Starts empty; during the transfer the bar follows recebidos over total.
    PosicionaBarra(Barra, 0, 0);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(LbProg);
    v->addWidget(BtnCancel, 0, Qt::AlignCenter);
    v->addStretch(1);
    v->addWidget(Barra);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(400);
    // The delay lets the dialog paint before the blocking transfer starts, and single shot means
    // it fires once.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFrmDownload::Timer1Timer);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmDownload::BtnCancelClick);
}

void TFrmDownload::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only a programmatic show, such as the one from exec, starts the transfer; a spontaneous show
    // from the window system, like a restore from minimized, does not start it again.
    if (!evento->spontaneous()) FormShow();
}

void TFrmDownload::FormShow() {
    Timer1->start();
}

void TFrmDownload::Timer1Timer() {
    Timer1->stop();
    transferindo_ = true;
    // Blocks until the transfer returns; transferindo_ covers that span, so closeEvent and reject
    // refuse to close meanwhile.
    transfere_([this](qint64 recebidos, qint64 total) { return IdHTTPWork(recebidos, total); });
    transferindo_ = false;
    IdHTTPWorkEnd();
}

bool TFrmDownload::IdHTTPWork(qint64 recebidos, qint64 total) {
    PosicionaBarra(Barra, recebidos, total);
    if (cancelado_) {
        LbProg->setText(QStringLiteral("Cancelado!"));
        PosicionaBarra(Barra, 0, total);
        return false;
    }
    if (total > 0) {
        // For example, 512 of 2048 bytes gives 25.0, written as "25,0 % Concluído" with the
        // Brazilian decimal comma; an unknown total of zero leaves the text unchanged.
        const double porcento = double(recebidos) * 100.0 / double(total);
        LbProg->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(porcento, 'f', 1) +
                        QStringLiteral(" % Concluído"));
    }
    // The one wait that lets user input in: the Cancel button must answer during the transfer.
    QCoreApplication::processEvents();
    // Checked again after processing events, so a cancel confirmed during that call stops the
    // transfer at once.
    return !cancelado_;
}

void TFrmDownload::IdHTTPWorkEnd() {
    if (cancelado_) {
        LbProg->setText(QStringLiteral("Cancelado!"));
    } else {
        BtnCancel->setEnabled(false);
        LbProg->setText(QStringLiteral("Concluído!"));
    }
    // Ends exec with Rejected when cancelled and Accepted otherwise, whatever the transfer itself
    // reported.
    done(cancelado_ ? QDialog::Rejected : QDialog::Accepted);
}

void TFrmDownload::BtnCancelClick() {
    if (cancelado_ || !MsgConfirma(this, QStringLiteral("Deseja Cancelar o Download do Arquivo?"), true))
        return;
    cancelado_ = true;
    // A running transfer stops at its next block and closes the window itself.
    if (!transferindo_) {
        // The click came before the timer fired, so stopping the timer keeps the transfer from
        // ever starting.
        Timer1->stop();
        done(QDialog::Rejected);
    }
}

void TFrmDownload::closeEvent(QCloseEvent* evento) {
    // Only the end of the transfer or a confirmed cancel closes the window.
    if (!cancelado_ || transferindo_)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void TFrmDownload::reject() {
    // Escape is not a cancel: the cancel asks first.
    if (cancelado_ && !transferindo_) QDialog::reject();
}

bool MostraFrmDownload(QWidget* pai, const TFrmDownload::Transferencia& transfere) {
    TFrmDownload janela(pai, transfere);
    janela.exec();
    // The result reflects only the cancel flag, so a transfer that failed without being cancelled
    // still returns true.
    return !janela.Cancelado();
}
