#include "photos/ui/TFrmFotos.h"
#include "photos/DicaFoto.h"
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace {
constexpr int LarguraMaxima = 800;
constexpr int AlturaMaxima = 600;
} // namespace

TFrmFotos::TFrmFotos(Contexto& ctx, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
    setObjectName(QStringLiteral("FrmFotos"));
    setWindowTitle(QStringLiteral("Foto"));
    setMaximumSize(LarguraMaxima, AlturaMaxima);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ImgFoto = new QLabel(this);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setAlignment(Qt::AlignCenter);
    // A picture taller than the window is cut by it, never stretches the window's limits.
    ImgFoto->setMinimumSize(1, 1);
    LbFotoProd = new QLabel(TextoSemFoto, this);
    LbFotoProd->setObjectName(QStringLiteral("LbFotoProd"));
    LbFotoProd->setAlignment(Qt::AlignCenter);
    QFont negrito = LbFotoProd->font();
    negrito.setBold(true);
    LbFotoProd->setFont(negrito);
    // The label lies over the picture's place, in its middle.
    layout->addWidget(ImgFoto, 0, 0);
    layout->addWidget(LbFotoProd, 0, 0);
    resize(391, 331);
}

void TFrmFotos::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (carregou_) return;
    AjustaAoConteudo();
    // Queued, so that the window is painted before the loading (and its download) starts.
    QMetaObject::invokeMethod(this, &TFrmFotos::CarregaAoMostrar, Qt::QueuedConnection);
}

void TFrmFotos::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFrmFotos::CarregaAoMostrar() {
    if (carregou_) return;
    carregou_ = true;
    repaint();
    CarregaFotoProduto(ctx_, *this, NomeArquivo, DataFotoWeb, QDate::currentDate());
    verificada_ = true;
}

void TFrmFotos::MostraRotulo(const QString& texto) {
    LbFotoProd->setText(texto);
    LbFotoProd->show();
}

void TFrmFotos::DefineDica(const QString& dica) {
    ImgFoto->setToolTip(dica);
}

void TFrmFotos::CarregaFoto(const QString& arquivo) {
    MostraRotulo(TextoCarregandoFoto);
    ctx_.ui.MantemJanelaViva();
    ImgFoto->clear();
    QImageReader leitor(arquivo);
    const QImage foto = leitor.read();
    if (foto.isNull()) {
        // The label keeps its text; the reason goes to the general error display.
        ctx_.ui.MsgErro(leitor.errorString());
        return;
    }
    LbFotoProd->hide();
    QPixmap imagem = QPixmap::fromImage(foto);
    // Too large for the window: shrunk to fit it, keeping its proportions.
    if (FotoGrande(foto.width(), foto.height()))
        imagem = imagem.scaled(maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ImgFoto->setPixmap(imagem);
    ImgFoto->setToolTip(ImgFoto->toolTip() + DicaTamanhoFoto(foto.height(), foto.width()));
    ctx_.ui.MantemJanelaViva();
    AjustaAoConteudo();
}

void TFrmFotos::AjustaAoConteudo() {
    // adjustSize would hold a window to two thirds of the screen; the window's own limits apply.
    layout()->activate(); // the hidden label no longer holds the window's minimum width
    if (!ImgFoto->pixmap().isNull()) resize(layout()->sizeHint().boundedTo(maximumSize()));
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    QRect area = frameGeometry();
    area.moveCenter(tela->availableGeometry().center());
    move(area.topLeft());
}
