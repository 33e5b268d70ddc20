#pragma once
// The interaction port of `zuna --headless`: every message is one line on standard error,
// prefixed DICA:, AVISO:, ERRO: or CONFIRMA: (with the answer taken). Questions take their
// default button; the client-data dialog is answered from ZUNA_CODCLI, ZUNA_CNPJ and ZUNA_SENHA
// when all are set, once per run (asked again, after the server refused those data, it counts as
// cancelled: nobody is there to correct them); every other dialog counts as cancelled. Passwords
// are never printed.
#include "common/Interacao.h"
#include <functional>

class InteracaoConsole : public Interacao {
  public:
    using Saida = std::function<void(const QString& linha)>;
    // Lines go to `saida`; by default to standard error.
    explicit InteracaoConsole(Saida saida = {});

    void MsgErro(const QString& texto) override;
    void MsgAviso(const QString& texto) override;
    void MsgAvisoConfirmado(const QString& texto) override;
    bool MsgConfirma(const QString& texto, bool padraoNao) override;
    void MostraDica(const QString& texto) override;
    void MostraAviso(const QString& texto) override;
    void EscondeAviso() override {}
    void MantemJanelaViva() override;
    void BloqueiaSistema(const QString& codigo) override;
    void AtualizaBarraStatus() override {}
    bool PedeDadosCliente(TDadosCli& dados) override;
    bool EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                          bool permiteNovaPasta) override;

    // The lock code given to BloqueiaSistema; empty while not locked.
    QString CodigoBloqueio() const { return codigoBloqueio_; }

  private:
    void Escreve(const QString& prefixo, const QString& texto);

    Saida saida_;
    QString codigoBloqueio_;
    QString ultimaDica_;
    bool dadosClienteDados_ = false;
};
