/*
 * A QComboBox that stores a key text in each item's user-role data next to its display text, with
 * lookups and selection by key, and a drop-down list that is widened before each opening.
 */
#include "common/widgets/ComboBoxKey.h"
#include <QAbstractItemView>
#include <QStyle>

namespace {
constexpr int PapelChave = Qt::UserRole;
}

TComboBoxKey::TComboBoxKey(QWidget* parent) : QComboBox(parent) {}

void TComboBoxKey::AddItemKey(const QString& Value, const QString& key) {
    addItem(Value);
    setItemData(count() - 1, key, PapelChave);
}

void TComboBoxKey::Clear() {
    clear();
}

QString TComboBoxKey::GetKeyIndex(int index) const {
    if (index < 0 || index >= count()) return {};
    // Items added without a key give an empty string here.
    return itemData(index, PapelChave).toString();
}

QString TComboBoxKey::GetKeySelect() const {
    return GetKeyIndex(currentIndex());
}

int TComboBoxKey::GetKeyIntSelect(int Def) const {
    if (currentIndex() < 0) return Def;
    bool ok = false;
    // An empty or non-numeric key fails toInt and yields Def.
    const int n = GetKeySelect().toInt(&ok);
    return ok ? n : Def;
}

int TComboBoxKey::GetPos_PelaKey(const QString& key) const {
    // Linear scan; when keys repeat, the first match wins.
    for (int i = 0; i < count(); ++i)
        if (GetKeyIndex(i) == key) return i;
    return -1;
}

int TComboBoxKey::SetPos_PelaKey(const QString& key) {
    setCurrentIndex(GetPos_PelaKey(key));
    return currentIndex();
}

int TComboBoxKey::SetPos_PeloText(const QString& Texto) {
    // Like the item list's own search: the whole text, regardless of case.
    setCurrentIndex(findText(Texto, Qt::MatchFixedString));
    return currentIndex();
}

void TComboBoxKey::SetAutoWidth() {
    int largura = 0;
    for (int i = 0; i < count(); ++i)
        largura = qMax(largura, fontMetrics().horizontalAdvance(itemText(i)));
    largura += 8;
    if (largura > width()) {
        // The item view pads its texts more than the bare measure; never cut one.
        largura = qMax(largura, view()->sizeHintForColumn(0)) + 2 * view()->frameWidth();
        if (count() > maxVisibleItems())
            largura += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
        view()->setMinimumWidth(largura);
    } else {
        // Clears any widening left from an earlier, longer list.
        view()->setMinimumWidth(0);
    }
}

void TComboBoxKey::showPopup() {
    // Measured at every opening, so items added since the last one are counted.
    SetAutoWidth();
    QComboBox::showPopup();
}
