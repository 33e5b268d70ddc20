#pragma once
// "Confirmar Ped." and "Limpar Ped.": the confirmation of the order being typed (fresh data from
// the server, the checks on quantities, stock and minimum value, the final question, the payment
// condition, the recording and the upload), and the clearing of the typed quantities.
#include "common/Currency.h"
#include "ordering/PassosPedido.h"
#include <QString>

struct Contexto;
class TDM;
class ListagemProdutos;

class ConfirmacaoPedido {
  public:
    ConfirmacaoPedido(Contexto& ctx, TDM& dm, ListagemProdutos& lista, PassosPedido& passos);

    // Wherever it stops, nothing is recorded and the typed quantities stay.
    void BtnConfirmaPedClick();
    // Asks for the payment condition and observation; false when the user cancelled.
    bool DefineCondicaoPagamento(bool complemento, int& codCondicao, QString& textoCondicao,
                                 QString& observacao);
    void BtnLimpaPedClick();

  private:
    void Confirma();
    void PostaQuantidadePendente();
    // A single value of a check; false after the query's error box.
    bool Consulta(const QString& sql, int& valor);
    bool QuantidadeAcimaDoEstoque();
    Currency PedidoMinimo(bool complemento) const;
    bool ConfirmaValor(Currency totalAnterior);
    void MostraPaginaProdutos();

    Contexto& ctx_;
    TDM& dm_;
    ListagemProdutos& lista_;
    PassosPedido& passos_;
};
