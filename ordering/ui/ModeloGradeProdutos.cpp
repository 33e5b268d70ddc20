/*
 * Presents the DataSet's loaded rows as a Qt table model, with the fixed column table as its
 * columns. Each reset maps every column to a field index of the data set. The data set's signals
 * bring a full reset, an insertion of rows appended at the end, or a change of one row. Edits and
 * sorting go to ListagemProdutos, and the cell look comes from EstiloCelulaProduto. A column whose
 * field is missing, or any column while the data set is inactive, shows nothing and cannot be
 * edited.
 */
#include "ordering/ui/ModeloGradeProdutos.h"
#include "db/DataSet.h"
#include "ordering/ListagemProdutos.h"
#include "ordering/ui/EstiloCelulaProduto.h"
#include <QFont>

ModeloGradeProdutos::ModeloGradeProdutos(DataSet& ds, ListagemProdutos& lista, QObject* pai)
    : QAbstractTableModel(pai), ds_(ds), lista_(lista) {
    connect(&ds_, &DataSet::ConteudoMudou, this, &ModeloGradeProdutos::Reinicia);
    connect(&ds_, &DataSet::LinhasAcrescentadas, this, [this](int primeira, int ultima) {
        // Rows are inserted one block at a time only when they start right at the current count.
        // With 50 rows, (50, 99) inserts rows 50 to 99 and leaves 100, while (60, 99) or an empty
        // range resets the whole model.
        if (primeira != linhas_ || ultima < primeira) return Reinicia();
        beginInsertRows({}, primeira, ultima);
        linhas_ = ultima + 1;
        endInsertRows();
    });
    connect(&ds_, &DataSet::LinhaMudou, this, [this](int linha) {
        // A row beyond the count the model shows is ignored.
        if (linha >= 0 && linha < rowCount())
            Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    });
    Reinicia();
}

void ModeloGradeProdutos::Reinicia() {
    // The data set has already changed: rows and fields are read again from scratch.
    beginResetModel();
    campos_.clear();
    for (const ColunaGrade& c : ColunasGradeProdutos())
        campos_.push_back(ds_.Active() ? ds_.IndiceCampo(QString::fromUtf16(c.Campo)) : -1);
    // These fields feed the colours. ESTOQUE and EMPROMOCAO are not grid columns (the grid shows
    // ESTOQUE2), so they are looked up on their own.
    qnt_ = IndiceDe("QNT");
    estoque_ = IndiceDe("ESTOQUE");
    qntMax_ = IndiceDe("QNTMAX");
    emPromocao_ = IndiceDe("EMPROMOCAO");
    // Only the rows loaded so far; later ones arrive through LinhasAcrescentadas.
    linhas_ = ds_.LinhasCarregadas();
    endResetModel();
}

int ModeloGradeProdutos::IndiceDe(const char* campo) const {
    return ds_.Active() ? ds_.IndiceCampo(QString::fromLatin1(campo)) : -1;
}

QString ModeloGradeProdutos::Campo(int coluna) const {
    const auto colunas = ColunasGradeProdutos();
    // A column out of range gives an empty name, which sort ignores.
    return coluna >= 0 && coluna < int(colunas.size()) ? QString::fromUtf16(colunas[coluna].Campo)
                                                       : QString();
}

int ModeloGradeProdutos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : linhas_;
}

int ModeloGradeProdutos::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(ColunasGradeProdutos().size());
}

QVariant ModeloGradeProdutos::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const int linha = indice.row();
    // campos_ has one entry per column, so any column of this model's indexes is in range.
    const int campo = campos_[indice.column()];
    if (campo < 0) return {};
    switch (papel) {
    case Qt::DisplayRole:
        return ds_.TextoExibicao(linha, campo);
    case Qt::EditRole:
        return ds_.ValorEm(linha, campo).AsVariant();
    case Qt::TextAlignmentRole: {
        const TipoValor t = ds_.Campo(campo).tipo;
        // Integer, currency and real fields align right, and everything else aligns left.
        const bool numero = t == TipoValor::Inteiro || t == TipoValor::Moeda || t == TipoValor::Real;
        return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole:
        break;
    default:
        return {};
    }
    // A missing field counts as 0, as LinhaCorProduto expects.
    auto numero = [&](int c) { return c < 0 ? 0 : ds_.ValorEm(linha, c).AsInt64(); };
    LinhaCorProduto l;
    // Only "S" marks a promotion; any other value, or a missing field, does not.
    l.EmPromocao = emPromocao_ >= 0 && ds_.ValorEm(linha, emPromocao_).AsString() == u"S";
    l.Qnt = numero(qnt_);
    l.Estoque = numero(estoque_);
    l.QntMax = numero(qntMax_);
    const EstiloCelula e = EstiloCelulaProduto(Campo(indice.column()), l);
    if (papel == Qt::ForegroundRole) return e.Fonte.isValid() ? QVariant(e.Fonte) : QVariant();
    if (papel == Qt::BackgroundRole) return e.Fundo.isValid() ? QVariant(e.Fundo) : QVariant();
    // For FontRole only a bold font is ever returned; otherwise the view's default applies.
    if (!e.Negrito) return {};
    QFont f;
    f.setBold(true);
    return f;
}

bool ModeloGradeProdutos::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    // Edits are taken only where flags allow them: the quantity column, with PermiteAlterar set
    // and the field present.
    if (papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable)) return false;
    const QString texto = valor.toString().trimmed();
    bool ok = true;
    // Empty text gives a null Valor, which clears the quantity. "-" fails toLongLong, so ok is
    // false and nothing is sent. "12" goes to DigitaQuantidade as 12, and its answer decides
    // whether the edit counts.
    const Valor qnt = texto.isEmpty() ? Valor() : Valor(texto.toLongLong(&ok));
    return ok && lista_.DigitaQuantidade(indice.row(), qnt);
}

Qt::ItemFlags ModeloGradeProdutos::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == ColunaQuantidade && ds_.PermiteAlterar && campos_[indice.column()] >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloGradeProdutos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    const auto colunas = ColunasGradeProdutos();
    // Vertical headers and unknown sections keep the base class's answer.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= int(colunas.size()))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole) return QString::fromUtf16(colunas[secao].Titulo);
    if (papel == Qt::UserRole) return QString::fromUtf16(colunas[secao].Campo);
    return {};
}

void ModeloGradeProdutos::sort(int coluna, Qt::SortOrder) {
    const QString campo = Campo(coluna);
    // The requested direction is not passed on; ListagemProdutos alone decides the order.
    if (!campo.isEmpty()) lista_.OrdenaPor(campo);
}
