#pragma once
// A date field (dd/MM/yyyy) where H sets the current date and time, and that tells whether its
// text changed while it had the focus.
#include <QDateEdit>

class TMyDateEdit : public QDateEdit {
    Q_OBJECT
  public:
    explicit TMyDateEdit(QWidget* parent = nullptr);

    // Set on leaving: the text differs from the text on entry.
    bool ModificouAoSair = false;
    QString TextoNaEntrada() const { return naEntrada_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    QString naEntrada_;
};
