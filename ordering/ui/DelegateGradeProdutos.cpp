/*
 * Acts as the product grid's item delegate and as a key filter on the grid, and the view also
 * routes the open editor's events to it. createEditor remembers the line edit in a guarded
 * pointer. FechaEditor uses that pointer to commit and close the editor before ListagemProdutos
 * jumps to a letter or confirms a row. setModelData hands the raw text to the model, which does
 * the parsing.
 */
#include "ordering/ui/DelegateGradeProdutos.h"
#include "ordering/ListagemProdutos.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace {
// Only A–Z and a–z count, so accented letters reach the grid or the editor as usual.
bool LetraAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
} // namespace

DelegateGradeProdutos::DelegateGradeProdutos(QTableView& grade, ListagemProdutos& lista)
    : QStyledItemDelegate(&grade), grade_(grade), lista_(lista) {
    grade_.setItemDelegate(this);
    grade_.installEventFilter(this);
}

QWidget* DelegateGradeProdutos::createEditor(QWidget* pai, const QStyleOptionViewItem&,
                                             const QModelIndex&) const {
    auto* editor = new QLineEdit(pai);
    editor->setObjectName(QStringLiteral("EditorQuantidade"));
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Nine digits always fit the column; the limit of 99999 is checked when the row is posted.
    editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}")), editor));
    // editor_ is mutable because createEditor is const.
    editor_ = editor;
    return editor;
}

void DelegateGradeProdutos::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    const QVariant v = indice.data(Qt::EditRole);
    // A key that opened the editor is already in it.
    if (e && e->text().isEmpty()) e->setText(v.isValid() ? QString::number(v.toLongLong()) : QString());
}

void DelegateGradeProdutos::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                         const QModelIndex& indice) const {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) modelo->setData(indice, e->text(), Qt::EditRole);
}

void DelegateGradeProdutos::destroyEditor(QWidget* editor, const QModelIndex& indice) const {
    // The base class only schedules deletion, so the guarded pointer would still be set until
    // then. Clearing it keeps FechaEditor off an editor on its way out.
    if (editor == editor_) editor_.clear();
    QStyledItemDelegate::destroyEditor(editor, indice);
}

void DelegateGradeProdutos::FechaEditor() {
    if (!editor_) return;
    QLineEdit* e = editor_;
    // Clearing first keeps a nested call from committing the same editor twice. commitData comes
    // before closeEditor, so the quantity reaches setModelData while the editor still exists.
    editor_.clear();
    Q_EMIT commitData(e);
    Q_EMIT closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool DelegateGradeProdutos::eventFilter(QObject* objeto, QEvent* evento) {
    const bool daGrade = objeto == &grade_;
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool semModificador =
            !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const QString texto = tecla->text();
        // Shift is not excluded, so upper-case letters jump too. Returning true swallows the key.
        if (semModificador && texto.size() == 1 && LetraAscii(texto[0])) {
            FechaEditor();
            lista_.SaltaParaLetra(texto[0]);
            return true;
        }
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            FechaEditor();
            lista_.ConfirmaLinha();
            return true;
        }
    }
    // The grid's other events are its own; the editor's go on to the usual editing keys.
    return daGrade ? false : QStyledItemDelegate::eventFilter(objeto, evento);
}
