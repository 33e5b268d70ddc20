/*
 * Shows a DataSet as a read-only Qt table whose columns follow a fixed list of field names and
 * titles. Reinicia maps each column to the data set's field index on construction and on every
 * content change. data() uses that map to fetch each cell's display text, to right-align numeric
 * fields and to shade alternate rows. headerData gives each column's title, and under UserRole its
 * field name.
 */
#include "orders/ui/ModeloGradePedido.h"

#include "db/DataSet.h"
#include "db/TDM.h"

#include <QColor>

namespace {

// The array order is the column order shown in the grid. A field name the data set lacks maps to
// -1, and that column stays blank instead of failing.
constexpr ColunaPedido Pedidos[] = {
    {u"COD_PED", u"CodPed"},
    {u"DTHR_PED", u"Data / Hora"},
    {u"TOTAL_PED", u"Tot. Pedido"},
    {u"TOTALAT_PED", u"Tot. Atendido"},
    {u"ST_PED", u"Tot. ST"},
    {u"TOTALNT_PED", u"Tot NFe"},
    {u"STATUS_PED", u"Situação Pedido"},
    {u"CODNF_PED", u"Num NFe"},
    {u"CONDPGTO_PED", u"CondPgto"},
    {u"OBS_PED", u"Observação"},
    {u"CODCLI", u"CodCli"},
};

constexpr ColunaPedido Itens[] = {
    {u"CODPROD_PI", u"Produto"},   {u"NOME", u"Nome Produto"}, {u"QNT_PI", u"Qnt_Ped"},
    {u"QNTAT_PI", u"Qnt Atend"},   {u"PRECO_PI", u"Preço"},    {u"PRECOAT_PI", u"Preço Atend"},
    {u"SUBTOTAL_PI", u"Subtotal"}, {u"ST_PI", u"Icms ST"},
};

} // namespace

// Both spans view namespace-scope constexpr arrays, which have static storage, so they stay valid
// for the whole run.
std::span<const ColunaPedido> ColunasGradePedidos() {
    return Pedidos;
}

std::span<const ColunaPedido> ColunasGradeItens() {
    return Itens;
}

ModeloGradePedido::ModeloGradePedido(DataSet& ds, std::span<const ColunaPedido> colunas, QObject* pai)
    : QAbstractTableModel(pai), ds_(ds), colunas_(colunas) {
    connect(&ds_, &DataSet::ConteudoMudou, this, &ModeloGradePedido::Reinicia);
    Reinicia();
}

// While the data set is inactive, every column maps to -1. The columns still appear, but every
// cell is blank and has no alignment. The reset makes attached views drop their cached rows and
// sizes.
void ModeloGradePedido::Reinicia() {
    beginResetModel();
    campos_.clear();
    for (const ColunaPedido& c : colunas_)
        campos_.push_back(ds_.Active() ? ds_.IndiceCampo(QString::fromUtf16(c.Campo)) : -1);
    endResetModel();
}

int ModeloGradePedido::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : ds_.RecordCount();
}

int ModeloGradePedido::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(colunas_.size());
}

QVariant ModeloGradePedido::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const int campo = campos_[size_t(indice.column())];
    switch (papel) {
    case Qt::DisplayRole:
        if (campo < 0) return {};
        // The status is matched by field name, not by position, so it gets TDM's text for the
        // stored value wherever STATUS_PED sits in the column list.
        if (QStringView(colunas_[size_t(indice.column())].Campo) == u"STATUS_PED")
            return TDM::QryPedSTATUS_PEDGetText(ds_.ValorEm(indice.row(), campo));
        return ds_.TextoExibicao(indice.row(), campo);
    case Qt::TextAlignmentRole: {
        if (campo < 0) return {};
        const TipoValor t = ds_.Campo(campo).tipo;
        // Inteiro, Moeda and Real fields are right-aligned; every other type is left-aligned.
        const bool numero = t == TipoValor::Inteiro || t == TipoValor::Moeda || t == TipoValor::Real;
        return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::BackgroundRole:
        // Record numbers are 1-based: rows 2, 4, 6, ... are grey; a selected cell shows the selection.
        return indice.row() % 2 == 1 ? QVariant(QColor::fromRgb(CorLinhaPar)) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloGradePedido::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Vertical headers and out-of-range sections fall back to the base class's default.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= int(colunas_.size()))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole) return QString::fromUtf16(colunas_[size_t(secao)].Titulo);
    // UserRole returns the field name, so a column can be identified by its field rather than by
    // its position.
    if (papel == Qt::UserRole) return QString::fromUtf16(colunas_[size_t(secao)].Campo);
    return {};
}
