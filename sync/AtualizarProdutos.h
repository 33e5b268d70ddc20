#pragma once
// Brings PRODUTOS in line with the distributor's catalogue, whole or only the records changed
// since the last import. Marking, writing and (for a full update) removing the products no
// longer sent happen in one write transaction: a failure leaves the previous catalogue as it was.
#include "db/TDM.h"
#include "sync/BuscaTabela.h"

// true when the catalogue was updated or there was nothing new.
bool AtualizarProdutos(TDM& dm, const BuscaTabela& busca, bool parcial);
