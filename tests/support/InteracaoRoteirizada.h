#pragma once
// Scripted interaction port for tests: records every message and answers questions from a queue.
// A question with no answer queued fails the test.
#include "common/Contexto.h"
#include "common/Interacao.h"
#include <QStringList>
#include <deque>
#include <functional>

class InteracaoRoteirizada : public Interacao {
  public:
    struct Mensagem {
        QString tipo; // "ERRO", "AVISO", "AVISOCONF", "CONFIRMA", "DICA", "BANNER", "BLOQUEIO"
        QString texto;
    };

    std::vector<Mensagem> mensagens;
    std::deque<bool> respostasConfirma;
    std::deque<std::function<bool(TDadosCli&)>> respostasDadosCliente;
    std::deque<QString> respostasDiretorio; // empty text = cancelled
    // The order dialog: each answer fills the order's condition and observation; false = cancelled.
    std::deque<std::function<bool(PedidoCondicaoPagamento&)>> respostasCondicao;
    int chamadasMantemViva = 0;
    // Set by TrazerParaFrente; the client-data dialog records whether it opened in front ("FRENTE").
    bool naFrente = false;
    QString dicaAtual, avisoAtual;
    bool avisoVisivel = false;

    void MsgErro(const QString& t) override;
    void MsgAviso(const QString& t) override;
    void MsgAvisoConfirmado(const QString& t) override;
    bool MsgConfirma(const QString& t, bool padraoNao) override;
    void MostraDica(const QString& t) override;
    void MostraAviso(const QString& t) override;
    void EscondeAviso() override;
    void MantemJanelaViva() override;
    void BloqueiaSistema(const QString& codigo) override;
    void AtualizaBarraStatus() override {}
    void TrazerParaFrente() override { naFrente = true; }
    bool PedeDadosCliente(TDadosCli& dados) override;
    bool EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                          bool permiteNovaPasta) override;
    bool DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) override;

    // Texts of one kind, in order.
    QStringList Textos(const QString& tipo) const;
    // Every message as "TIPO: texto", for failure output.
    QString Historico() const;
};
