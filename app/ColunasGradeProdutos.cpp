/*
 * Defines the product grid's nineteen columns, each with its field name, title and display flags,
 * and a table model that has these headers but no rows. Only the quantity column is editable; it
 * sits at index 2 to match ColunaQuantidade.
 */
#include "app/ColunasGradeProdutos.h"
#include <array>

namespace {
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

int ModeloProdutosVazio::rowCount(const QModelIndex&) const {
    return 0;
}

int ModeloProdutosVazio::columnCount(const QModelIndex& pai) const {
    // The table is flat: a valid parent index has no columns under it.
    return pai.isValid() ? 0 : int(Colunas.size());
}

QVariant ModeloProdutosVazio::data(const QModelIndex&, int) const {
    return {};
}

QVariant ModeloProdutosVazio::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Vertical headers and out-of-range sections are left to the base class.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= int(Colunas.size()))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole) return QString::fromUtf16(Colunas[secao].Titulo);
    // UserRole gives the field name rather than the title, so code can find a column by field.
    if (papel == Qt::UserRole) return QString::fromUtf16(Colunas[secao].Campo);
    return {};
}
