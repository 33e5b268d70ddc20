#pragma once
// A drop-down list whose items carry a key text besides their display text, and whose list
// opens wide enough for its longest item.
#include <QComboBox>

class TComboBoxKey : public QComboBox {
    Q_OBJECT
  public:
    explicit TComboBoxKey(QWidget* parent = nullptr);

    void AddItemKey(const QString& Value, const QString& key);
    // Drops the items together with their keys.
    void Clear();
    // The item's key; empty for a negative or unknown index.
    QString GetKeyIndex(int index) const;
    // The selected item's key; empty when nothing is selected.
    QString GetKeySelect() const;
    // The selected item's key as an integer; `Def` when nothing is selected or it is no integer.
    int GetKeyIntSelect(int Def) const;
    // The first item with exactly this key (case-sensitive), -1 when none.
    int GetPos_PelaKey(const QString& key) const;
    // Selects that item (nothing when not found) and returns the selected index.
    int SetPos_PelaKey(const QString& key);
    // Selects the item with that display text and returns the selected index.
    int SetPos_PeloText(const QString& Texto);
    // Widens the drop-down list to the widest display text when the control is narrower.
    void SetAutoWidth();

    // DropDown: the width first, then the normal drop-down.
    void showPopup() override;
};
