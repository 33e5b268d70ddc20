#pragma once
// What the victim program does round after round and what the crash tests expect of it. Both
// sides derive every value from the round number, so a state found after a kill names the round
// it belongs to, and a mix of two rounds shows.
#include "common/Contexto.h"
#include <QString>
#include <utility>
#include <vector>

// Catalogue mode: the price list the victim asks for in a round; the stand-in answers catalogue
// "1" or "2" by it. The prepared database holds catalogue "1", so the rounds alternate 2, 1, 2, ...
QString ListaPrecosDaRodada(int rodada);
// The client and server the catalogue is fetched for (the ICMS-ST of the stored rows depends on
// the states), the same in the victim and in the test that prepares and checks its database.
void ClienteCatalogo(Contexto& ctx, const QString& urlServidor);

// Order mode: the small catalogue the orders are typed on (every product priced).
struct ProdutoRoteiro {
    int cod;
    const char* preco;
    const char* st;
};
const std::vector<ProdutoRoteiro>& ProdutosPedido();
// (code, quantity) typed in a round, in the order they are typed.
std::vector<std::pair<int, int>> QuantidadesDaRodada(int rodada);
// The order's observation names its round.
QString ObservacaoDaRodada(int rodada);
// -1 when the text names no round.
int RodadaDaObservacao(const QString& observacao);

// Configuration mode: every saved field set from the round.
void ConfiguracaoDaRodada(int rodada, Contexto& ctx);
// The fields a save carries, in one comparable text.
QString CamposConfiguracao(const Contexto& ctx);

// A program folder: PathSistema, PathFiles, the configuration files and the archive password.
void CaminhosPrograma(Contexto& ctx, const QString& pasta);
