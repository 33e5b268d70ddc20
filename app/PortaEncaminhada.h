/*
 * Lets the process context hold one fixed Interacao while the real front changes: each override
 * forwards to Atual(), which picks the destination set with Destino or, while none is set, the
 * built-in console. A new destination takes effect on the next call. Setting it back to nullptr
 * returns every call to the console, as ProgramaJanela's destructor does before it destroys the
 * window.
 */
#pragma once
// The port the process context is made with: it hands every call to the current front (the main
// window once it exists), and to the console before that. Every method of the port passes here.
#include "common/Interacao.h"
#include "common/InteracaoConsole.h"

class PortaEncaminhada : public Interacao {
  public:
    // Not owned: the caller must set it back to nullptr before the destination object is
    // destroyed.
    void Destino(Interacao* destino) { destino_ = destino; }

    void MsgErro(const QString& t) override { Atual().MsgErro(t); }
    void MsgAviso(const QString& t) override { Atual().MsgAviso(t); }
    void MsgAvisoConfirmado(const QString& t) override { Atual().MsgAvisoConfirmado(t); }
    // The answer comes from whichever front is current at the moment of the call.
    bool MsgConfirma(const QString& t, bool padraoNao) override { return Atual().MsgConfirma(t, padraoNao); }
    void MostraDica(const QString& t) override { Atual().MostraDica(t); }
    void MostraAviso(const QString& t) override { Atual().MostraAviso(t); }
    void EscondeAviso() override { Atual().EscondeAviso(); }
    void MantemJanelaViva() override { Atual().MantemJanelaViva(); }
    void BloqueiaSistema(const QString& codigo) override { Atual().BloqueiaSistema(codigo); }
    void AtualizaBarraStatus() override { Atual().AtualizaBarraStatus(); }
    void HabilitaJanela(bool habilitada) override { Atual().HabilitaJanela(habilitada); }
    void FocaGradeProdutos() override { Atual().FocaGradeProdutos(); }
    void TrazerParaFrente() override { Atual().TrazerParaFrente(); }
    void PedidosMudaram() override { Atual().PedidosMudaram(); }
    bool PedeDadosCliente(TDadosCli& dados) override { return Atual().PedeDadosCliente(dados); }
    bool EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                          bool permiteNovaPasta) override {
        return Atual().EscolheDiretorio(pasta, titulo, inicial, permiteNovaPasta);
    }
    bool BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) override {
        return Atual().BaixaComProgresso(transfere);
    }
    void MostraBarraProgresso(bool visivel) override { Atual().MostraBarraProgresso(visivel); }
    void PosicionaBarraProgresso(qint64 posicao, qint64 maximo) override {
        Atual().PosicionaBarraProgresso(posicao, maximo);
    }
    void CursorEspera(bool espera) override { Atual().CursorEspera(espera); }
    void EncerraAplicacao() override { Atual().EncerraAplicacao(); }
    bool DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) override {
        return Atual().DefineCondicaoPagamento(pedido);
    }

  private:
    // Decided on every call, never cached, so a destination set between two calls is used from the
    // second one on.
    Interacao& Atual() { return destino_ ? *destino_ : console_; }

    Interacao* destino_ = nullptr;
    // Owned and built with the port, so some front always exists even before any window is made.
    InteracaoConsole console_;
};
