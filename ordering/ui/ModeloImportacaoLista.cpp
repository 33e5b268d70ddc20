/*
 * Presents a ResultadoImportacao as a flat, read-only table of six columns for the import preview.
 * Define swaps the result in with a model reset. rowCount, data and headerData then read it
 * through the stored pointer, so the result must stay alive and unchanged while a view shows it.
 * Colours and a bold font mark the lines that were refused, not found or that carry warnings.
 */
#include "ordering/ui/ModeloImportacaoLista.h"
#include <QBrush>
#include <QColor>
#include <QFont>

// Only imported lines build a text; any other line shows its Motivo as is. Example: SomadaA 3 with
// one warning "x" gives "Somada à Linha 3; x", while SomadaA 0 with no warnings gives an empty
// text.
QString TextoMotivoLinha(const ResultadoLinha& l) {
    if (l.Desfecho != DesfechoLinha::Importada) return l.Motivo;
    QStringList partes;
    if (l.SomadaA) partes << QStringLiteral("Somada à Linha %1").arg(l.SomadaA);
    partes << l.Avisos;
    return partes.join(QStringLiteral("; "));
}

void ModeloImportacaoLista::Define(const ResultadoImportacao* resultado) {
    // The reset makes attached views drop every row and index before the pointer changes. A null
    // result leaves zero rows.
    beginResetModel();
    resultado_ = resultado;
    endResetModel();
}

int ModeloImportacaoLista::rowCount(const QModelIndex& pai) const {
    return pai.isValid() || !resultado_ ? 0 : resultado_->Total();
}

int ModeloImportacaoLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : NumColunas;
}

QVariant ModeloImportacaoLista::data(const QModelIndex& indice, int papel) const {
    if (!resultado_ || !indice.isValid()) return {};
    const ResultadoLinha& l = resultado_->Linhas[size_t(indice.row())];
    if (papel == Qt::DisplayRole) {
        switch (indice.column()) {
        case ColLinha:
            return l.Numero;
        case ColCodigo:
            return l.Codigo;
        case ColQnt:
            return l.QuantidadeTexto;
        case ColProduto:
            return l.Cod ? QStringLiteral("%1 - %2 (%3)").arg(l.Cod).arg(l.Nome, l.Fabricante) : QString();
        case ColSituacao:
            return TextoDesfecho(l.Desfecho);
        case ColMotivo:
            return TextoMotivoLinha(l);
        default:
            return {};
        }
    }
    // Only the line number and the quantity are right-aligned; every other column keeps the view's
    // default.
    if (papel == Qt::TextAlignmentRole && (indice.column() == ColLinha || indice.column() == ColQnt))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Only the Situação and Motivo columns are coloured: red for refused, orange for not found,
    // and blue for warnings on any other outcome.
    if (papel == Qt::ForegroundRole && indice.column() >= ColSituacao) {
        if (l.Desfecho == DesfechoLinha::Recusada) return QBrush(QColor(200, 0, 0));
        if (l.Desfecho == DesfechoLinha::NaoEncontrada) return QBrush(QColor(170, 90, 0));
        if (!l.Avisos.isEmpty()) return QBrush(QColor(0, 0, 255));
    }
    if (papel == Qt::FontRole && indice.column() == ColSituacao && l.Desfecho != DesfechoLinha::Importada) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

QVariant ModeloImportacaoLista::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    // The titles follow the order of the Coluna enum and are read as UTF-8 for their accents; a
    // section outside the range gives an empty QVariant.
    static const char* titulos[] = {"Linha", "Código", "Qnt", "Produto", "Situação", "Motivo / Avisos"};
    return secao >= 0 && secao < NumColunas ? QString::fromUtf8(titulos[secao]) : QVariant();
}
