#pragma once
// The scripted port with the main window's maintenance side: the progress bar, the wait cursor
// and the request to end, as plain values a test can read.
#include "tests/support/InteracaoRoteirizada.h"
#include <QCoreApplication>

class PortaManutencao : public InteracaoRoteirizada {
  public:
    bool barraVisivel = false;
    qint64 barraPosicao = 0, barraMaximoVisto = 0;
    bool cursorEspera = false;
    int encerramentos = 0;

    void MostraBarraProgresso(bool visivel) override { barraVisivel = visivel; }
    void PosicionaBarraProgresso(qint64 posicao, qint64 maximo) override {
        barraPosicao = posicao;
        barraMaximoVisto = qMax(barraMaximoVisto, maximo);
    }
    void CursorEspera(bool espera) override { cursorEspera = espera; }
    void EncerraAplicacao() override { ++encerramentos; }
    // As the window does, so that the servers' threads and started programs are heard.
    void MantemJanelaViva() override {
        InteracaoRoteirizada::MantemJanelaViva();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};
