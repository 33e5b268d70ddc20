#pragma once
// The interaction port: the only way logic talks to the person at the screen.
// Implementations: the main window (Qt), the console of --headless, and a scripted one for tests.
#include <QString>

struct TDadosCli;

class Interacao {
public:
    virtual ~Interacao() = default;

    // Message boxes (captions "ERRO    ", "AVISO    ", "Confirmação    "); "\r" breaks lines.
    virtual void MsgErro(const QString& texto) = 0;
    virtual void MsgAviso(const QString& texto) = 0;
    virtual void MsgAvisoConfirmado(const QString& texto) = 0;  // shown again until OK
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

    // Modal questions that logic must ask. false = cancelled.
    virtual bool PedeDadosCliente(TDadosCli& dados) = 0;
    virtual bool EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                                  bool permiteNovaPasta) = 0;
};
