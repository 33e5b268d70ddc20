#pragma once
// The interaction port: the only way logic talks to the person at the screen.
// Implementations: the main window (Qt), the console of --headless, and a scripted one for tests.
#include "common/Currency.h"
#include <QString>
#include <functional>

struct TDadosCli;

// What the order dialog ("Finalizando Pedido...") is shown with and what it gives back.
struct PedidoCondicaoPagamento {
    bool Complemento = false; // a second order of the day
    Currency TotalProdutos, TotalPedido;
    int Condicao = -1;     // the chosen payment condition's COD
    QString TextoCondicao; // its DESCRICAO
    QString Observacao;    // as typed, double quotes already blanks
};

// Bytes received so far and the announced size (0 = none); false asks the transfer to stop.
using ProgressoTransferencia = std::function<bool(qint64 recebidos, qint64 total)>;

class Interacao {
  public:
    virtual ~Interacao() = default;

    // Message boxes (captions "ERRO    ", "AVISO    ", "Confirmação    "); "\r" breaks lines.
    virtual void MsgErro(const QString& texto) = 0;
    virtual void MsgAviso(const QString& texto) = 0;
    virtual void MsgAvisoConfirmado(const QString& texto) = 0; // shown again until OK
    virtual bool MsgConfirma(const QString& texto, bool padraoNao) = 0;

    // Progress: status-bar hint (panel 8) and the banner over the product grid.
    virtual void MostraDica(const QString& texto) = 0;
    virtual void MostraAviso(const QString& texto) = 0;
    virtual void EscondeAviso() = 0;
    // Paints and runs timers while long work goes on; never delivers user input.
    virtual void MantemJanelaViva() = 0;

    // The visible side of the lock (the flag itself lives in the context).
    virtual void BloqueiaSistema(const QString& codigo) = 0;
    virtual void AtualizaBarraStatus() = 0;
    // The main window as a whole: disabled while the update cycle runs (messages still show).
    virtual void HabilitaJanela(bool habilitada) { (void)habilitada; }
    // Focus on the quantity column of the product grid; the program brought to the front.
    virtual void FocaGradeProdutos() {}
    virtual void TrazerParaFrente() {}
    // Orders were recorded, sent or returned: a front that shows the order list reads it again.
    virtual void PedidosMudaram() {}

    // Modal questions that logic must ask. false = cancelled.
    virtual bool PedeDadosCliente(TDadosCli& dados) = 0;
    virtual bool EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                                  bool permiteNovaPasta) = 0;

    // The download window (percentage, Cancel with its question): runs `transfere` a moment after
    // it shows, handing it the window's progress, and closes when it returns. false when the user
    // cancelled; a front without that window runs nothing and answers false, as a cancel.
    virtual bool BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) {
        (void)transfere;
        return false;
    }
    // The main window's progress bar of maintenance downloads, in bytes (maximo 0 = unknown size).
    virtual void MostraBarraProgresso(bool visivel) { (void)visivel; }
    virtual void PosicionaBarraProgresso(qint64 posicao, qint64 maximo) { (void)posicao, (void)maximo; }
    // Hourglass cursor while a maintenance command runs.
    virtual void CursorEspera(bool espera) { (void)espera; }
    // Ends the program as closing the main window does, once the current event is done.
    virtual void EncerraAplicacao() {}
    // The payment condition and observation of an order being confirmed; false = cancelled
    // (also on a front without that dialog).
    virtual bool DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) {
        (void)pedido;
        return false;
    }
};
