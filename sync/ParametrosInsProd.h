#pragma once
// The 45 parameters of the catalogue's upsert, found by name once and then filled per product.
#include "db/Consulta.h"
#include "sync/LinhaProduto.h"
#include <array>

class ParametrosInsProd {
  public:
    explicit ParametrosInsProd(Consulta& qryInsProd);
    void Define(const LinhaProduto& p);

  private:
    std::array<Valor*, 45> v_{};
};
