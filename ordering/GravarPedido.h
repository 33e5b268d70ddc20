#pragma once
// Turns the typed quantities into a recorded order: the items, the header with status 0 and the
// clearing of every quantity, all in one transaction. Also the "Limpar Ped." command's clearing.
#include <QString>

struct Contexto;
class TDM;

// Largest condition text the order header holds (CONDPGTO_PED); a longer one is cut.
inline constexpr int TamanhoTextoCondicao = 60;

// true when the order was recorded and committed; `numero` is the new order number. Failures
// show their error box and leave nothing of the order (the number drawn is used up). An error of
// the number generator itself is thrown to the caller. TBProd is reopened in every case once a
// number was drawn.
bool GravarPedido(Contexto& ctx, TDM& dm, int& numero, int codCondicao, const QString& textoCondicao,
                  const QString& observacao);
