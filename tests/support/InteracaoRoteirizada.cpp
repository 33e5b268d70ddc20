/*
 * Implements the scripted interaction port. Every call appends a kind tag and its text to
 * mensagens. Calls that ask something pop their answer from the front of the matching queue, so
 * answers must be queued in the order the questions come. When a queue is empty, the question is
 * still logged, ADD_FAILURE marks the test failed, and the call answers false, which the caller
 * sees as a refusal or cancellation.
 */
#include "tests/support/InteracaoRoteirizada.h"
#include <gtest/gtest.h>

void InteracaoRoteirizada::MsgErro(const QString& t) {
    mensagens.push_back({"ERRO", t});
}
void InteracaoRoteirizada::MsgAviso(const QString& t) {
    mensagens.push_back({"AVISO", t});
}
void InteracaoRoteirizada::MsgAvisoConfirmado(const QString& t) {
    mensagens.push_back({"AVISOCONF", t});
}

// The default-button flag is ignored; only the queued answer decides.
bool InteracaoRoteirizada::MsgConfirma(const QString& t, bool) {
    mensagens.push_back({"CONFIRMA", t});
    if (respostasConfirma.empty()) {
        ADD_FAILURE() << "unexpected question: " << t.toStdString();
        return false;
    }
    bool r = respostasConfirma.front();
    respostasConfirma.pop_front();
    return r;
}

void InteracaoRoteirizada::MostraDica(const QString& t) {
    dicaAtual = t;
    // An empty hint clears dicaAtual but logs nothing, so Textos("DICA") lists only hints actually
    // shown.
    if (!t.isEmpty()) mensagens.push_back({"DICA", t});
}

void InteracaoRoteirizada::MostraAviso(const QString& t) {
    avisoAtual = t;
    avisoVisivel = true;
    mensagens.push_back({"BANNER", t});
}

// Only hides the banner: avisoAtual keeps the last text and no entry is logged.
void InteracaoRoteirizada::EscondeAviso() {
    avisoVisivel = false;
}
void InteracaoRoteirizada::MantemJanelaViva() {
    ++chamadasMantemViva;
}
void InteracaoRoteirizada::BloqueiaSistema(const QString& codigo) {
    mensagens.push_back({"BLOQUEIO", codigo});
}

bool InteracaoRoteirizada::PedeDadosCliente(TDadosCli& dados) {
    // The flag from a preceding TrazerParaFrente is logged as FRENTE for this dialog only and then
    // reset, so a later dialog logs empty text.
    mensagens.push_back({"DADOSCLIENTE", naFrente ? QStringLiteral("FRENTE") : QString()});
    naFrente = false;
    if (respostasDadosCliente.empty()) {
        ADD_FAILURE() << "unexpected client-data dialog";
        return false;
    }
    auto r = respostasDadosCliente.front();
    respostasDadosCliente.pop_front();
    return r(dados);
}

bool InteracaoRoteirizada::EscolheDiretorio(QString& pasta, const QString& titulo, const QString&, bool) {
    mensagens.push_back({"DIRETORIO", titulo});
    if (respostasDiretorio.empty()) {
        ADD_FAILURE() << "unexpected folder dialog";
        return false;
    }
    pasta = respostasDiretorio.front();
    respostasDiretorio.pop_front();
    // An empty queued folder stands for a cancelled dialog: pasta is set empty and false returned.
    return !pasta.isEmpty();
}

bool InteracaoRoteirizada::DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) {
    // The order's Complemento flag is logged before the answer runs.
    mensagens.push_back({"CONDICAO", pedido.Complemento ? "Complemento" : "Normal"});
    if (respostasCondicao.empty()) {
        ADD_FAILURE() << "unexpected payment-condition dialog";
        return false;
    }
    auto r = respostasCondicao.front();
    respostasCondicao.pop_front();
    return r(pedido);
}

QStringList InteracaoRoteirizada::Textos(const QString& tipo) const {
    QStringList r;
    for (const auto& m : mensagens)
        if (m.tipo == tipo) r << m.texto;
    return r;
}

QString InteracaoRoteirizada::Historico() const {
    QStringList r;
    for (const auto& m : mensagens)
        r << m.tipo + ": " + m.texto;
    return r.join('\n');
}
