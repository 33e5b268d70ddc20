#pragma once
// The rules of the order dialog ("Finalizando Pedido..."): its notice, which payment conditions
// it offers, the value of one parcel and what its confirm button refuses. The dialog itself is a
// thin view over these.
#include "common/Currency.h"
#include <QString>
#include <optional>
#include <vector>

struct Contexto;
class TDM;

struct CondicaoPagamento {
    int Cod = 0;
    QString Descricao;
    int NPclas = 0; // number of parcels
    int PM = 0;     // average term in days
};

// The distributor's notice (FraseAtend), or the profile's own when it sent none.
QString AvisoAtendimento(const Contexto& ctx);
// One parcel of the products total, to four decimals (halves to even); 0 without parcels.
Currency ValorDaParcela(Currency totalProdutos, int npclas);
// Whether the condition is offered: its term within PrazoMedMax (0 = any), and a parcel not
// below ValMinPcla unless it is a single payment. A condition without parcels is not offered.
bool CondicaoOferecida(const Contexto& ctx, const CondicaoPagamento& c, Currency totalProdutos);
// Reopens TbCondPgto and gives the offered conditions in its order (by description). Throws
// ErroBanco.
std::vector<CondicaoPagamento> CarregaCondicoes(const Contexto& ctx, TDM& dm, Currency totalProdutos);
// The condition with this code in TbCondPgto as last opened; none when it is not there.
std::optional<CondicaoPagamento> LocalizaCondicao(TDM& dm, int cod);
// The warning with which the confirm button refuses, or empty when the order may go on.
// `valorParcela` is the last parcel value worked out for a selected condition.
QString RecusaCondicao(const Contexto& ctx, const std::optional<CondicaoPagamento>& selecionada,
                       Currency valorParcela, bool complemento);
