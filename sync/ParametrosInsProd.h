#pragma once
// The 45 parameters of the catalogue's upsert, found by name once and then filled per product.
#include "db/Consulta.h"
#include "sync/LinhaProduto.h"
#include <QStringList>
#include <array>
#include <span>

// The partial update's statement: the same 45 parameters as QryInsProd, but a product already
// stored with exactly these values (as its columns hold them) is left untouched, so a resent
// catalogue costs a lookup per product instead of a new record version and its index entries.
LinhasSql SqlGravaProdutoAlterado();

class ParametrosInsProd {
  public:
    explicit ParametrosInsProd(Consulta& qryInsProd);
    void Define(const LinhaProduto& p);
    // The values Define filled, COD first, in the order of Colunas().
    std::span<Valor* const> Valores() const { return v_; }
    static QStringList Colunas();

  private:
    std::array<Valor*, 45> v_{};
};
