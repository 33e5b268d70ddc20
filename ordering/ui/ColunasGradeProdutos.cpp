/*
 * Holds the product grid's fixed column table, with a field name and a title for each column, and
 * hands it out as a span over static storage that stays valid for the life of the program.
 */
#include "ordering/ui/ColunasGradeProdutos.h"
#include <array>

namespace {
// The entry order is the grid's column order. QNT sits at index 2, the value of ColunaQuantidade,
// so a reorder must keep the two in step.
constexpr std::array<ColunaGrade, 19> Colunas{{
    {u"COD", u"Cod"},
    {u"NOME", u"Nome"},
    {u"QNT", u"Qnt_Ped", true, false, true},
    {u"QNTMAX", u"QntMax"},
    {u"FABRICANTE", u"Laboratório"},
    {u"PRECOV", u"PrLista"},
    {u"PRECOFINAL", u"Preço"},
    {u"VLRST", u"ST"},
    {u"PRCOMST", u"Preco+ST", true, true},
    {u"PRECOFAB", u"PrFabrica"},
    {u"PMC_CAD", u"PMC"},
    {u"ESTOQUE2", u"Estoque"},
    {u"DATAFINALPROMO", u"Valid_Promoção"},
    {u"CATEGORIA", u"Categoria"},
    {u"UND", u"Und"},
    {u"SITTRIB", u"CST"},
    {u"CONTROLADO", u"Control"},
    {u"PRODREF", u"Referência"},
    {u"PRINCATIVO", u"Princ_Ativo"},
}};
} // namespace

std::span<const ColunaGrade> ColunasGradeProdutos() {
    return Colunas;
}
