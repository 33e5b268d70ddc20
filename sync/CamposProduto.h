#pragma once
// The members of a catalogue record, as the server names them.
#include "sync/LeituraJSON.h"

namespace CampoProduto {
enum : int {
    COD,
    NOME,
    GRUPO,
    FABRICANTE,
    CATEGORIA,
    PRINCATIVO,
    UND,
    PRODREF,
    CODBARRA,
    CONTROLADO,
    PMC,
    PRECOFAB,
    CODGRUPO,
    CODCATEGORIA,
    EXPORTA_ZUNA,
    PRECOV,
    DESCONTO_FINAL,
    QNTMAX,
    SITTRIB,
    ESTOQUE_MIN_ZUNA,
    ESTOQUE,
    PMC_CAD,
    MVA,
    PMC_REDUZIDO,
    ALIQ_ICMS_INTERNA,
    BASE_ICMS,
    PRECO_FPOPULAR,
    ALIQ_ICMS_EXTERNA,
    BASE_MVA_SIMPLES,
    REDUCAO,
    ALIQ_MVA_AJUSTADA,
    MEDICAMENTO,
    VENCIMENTO_PROMOCAO,
    DTFOTO,
    CODLISTAPR,
    QUANTIDADE_DESCONTO1,
    DESCONTO_QUANTIDADE1,
    QUANTIDADE_DESCONTO2,
    DESCONTO_QUANTIDADE2,
    QUANTIDADE_DESCONTO3,
    DESCONTO_QUANTIDADE3,
    VENCIMENTO_QUANTIDADE,
    PERMITE_DESCONTO_FPG,
    UF,
    EMPROMOCAO
};
} // namespace CampoProduto

// The names in the order of the enumeration above.
const CamposJSON& CamposProduto();
