#pragma once
// The photo window: a product's picture from the day's cache or the distributor, its photo date
// and size as the picture's hint. Loading starts once the window is on the screen.
#include "photos/CarregamentoFoto.h"
#include <QDateTime>
#include <QDialog>

class QLabel;

class TFrmFotos : public QDialog, public PainelFoto {
    Q_OBJECT
  public:
    explicit TFrmFotos(Contexto& ctx, QWidget* pai = nullptr);

    // Set by the caller before the window is shown.
    QString NomeArquivo;
    QDateTime DataFotoWeb;

    void MostraRotulo(const QString& texto) override;
    void DefineDica(const QString& dica) override;
    void CarregaFoto(const QString& arquivo) override;

    // The loading has run (whatever its outcome).
    bool FotoVerificada() const { return verificada_; }

  protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void CarregaAoMostrar();
    void AjustaAoConteudo();

    Contexto& ctx_;
    QLabel* ImgFoto = nullptr;
    QLabel* LbFotoProd = nullptr;
    bool carregou_ = false; // the loading runs once per window
    bool verificada_ = false;
};
