#pragma once
// A numeric edit for money: shows its value with the display format "#,0.00" (0 shows as 0,00,
// never as an empty field), types a decimal comma on the numeric pad's point, and tells whether
// the value changed while it had the focus.
#include "common/Currency.h"
#include <QLineEdit>

class TMyCurrencyEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TMyCurrencyEdit(QWidget* parent = nullptr);

    double Value() const { return valor_; }
    void SetValue(double valor);
    void Clear() { SetValue(0); }
    int DecimalPlaces() const { return casas_; }
    void SetDecimalPlaces(int casas);

    // The value with exactly DecimalPlaces decimals, a decimal comma and no thousands separator.
    QString Texto() const;
    // The value as the control shows it: thousands separator and DecimalPlaces decimals.
    QString AsTextFormatado() const;
    // The value rounded to `Dec` decimals (-1: DecimalPlaces).
    Currency ValueMyCur(int Dec = -1) const;
    double ValueMyExt(int Dec = -1) const;

    // Set on leaving: the value rounded to DecimalPlaces differs from the one on entry.
    bool ModificouAoSair = false;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    QString Arredondado(int casas) const;
    void Exibe();

    double valor_ = 0;
    int casas_ = 2;
    QString naEntrada_;
};
