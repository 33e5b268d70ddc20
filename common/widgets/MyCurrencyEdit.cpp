/*
 * A line edit for amounts that keeps its number in valor_ and rebuilds the text from it through
 * Exibe. While it has the focus and is editable it shows the plain number; otherwise it shows the
 * locale's formatted number. On focus-in it records the rounded value; on focus-out it parses the
 * typed text back into valor_ and sets ModificouAoSair by comparing the two rounded strings.
 */
#include "common/widgets/MyCurrencyEdit.h"
#include <QKeyEvent>
#include <QLocale>

TMyCurrencyEdit::TMyCurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Exibe();
}

void TMyCurrencyEdit::SetValue(double valor) {
    valor_ = valor;
    Exibe();
}

void TMyCurrencyEdit::SetDecimalPlaces(int casas) {
    casas_ = qMax(0, casas);
    Exibe();
}

// QString::number always writes '.', so the result does not depend on the locale; for example
// 1234.567 with 2 places gives "1234.57".
QString TMyCurrencyEdit::Arredondado(int casas) const {
    return QString::number(valor_, 'f', casas < 0 ? casas_ : casas);
}

QString TMyCurrencyEdit::Texto() const {
    return Arredondado(casas_).replace('.', QLocale().decimalPoint());
}

QString TMyCurrencyEdit::AsTextFormatado() const {
    return QLocale().toString(valor_, 'f', casas_);
}

Currency TMyCurrencyEdit::ValueMyCur(int Dec) const {
    return Currency::FromText(Arredondado(Dec));
}

double TMyCurrencyEdit::ValueMyExt(int Dec) const {
    return Arredondado(Dec).toDouble();
}

// While typing the plain number; otherwise the formatted one.
void TMyCurrencyEdit::Exibe() {
    setText(hasFocus() && !isReadOnly() ? Texto() : AsTextFormatado());
}

// A key whose text is the locale's group separator is replaced by a synthetic event carrying the
// decimal point, so that key inserts a decimal point instead.
void TMyCurrencyEdit::keyPressEvent(QKeyEvent* e) {
    const QLocale local;
    if (e->text() == local.groupSeparator()) {
        QKeyEvent virgula(e->type(), Qt::Key_Comma, e->modifiers(), local.decimalPoint());
        QLineEdit::keyPressEvent(&virgula);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TMyCurrencyEdit::focusInEvent(QFocusEvent* e) {
    naEntrada_ = Arredondado(casas_);
    ModificouAoSair = false;
    Exibe();
    QLineEdit::focusInEvent(e);
}

// Text the locale cannot parse sets the value to 0; a read-only field keeps its value. For
// example, 10.004 on entry and 10.001 typed both round to "10.00", so ModificouAoSair stays false.
// Exibe runs last so the field shows the formatted form of the parsed value.
void TMyCurrencyEdit::focusOutEvent(QFocusEvent* e) {
    if (!isReadOnly()) {
        bool ok = false;
        const double lido = QLocale().toDouble(text(), &ok);
        valor_ = ok ? lido : 0;
    }
    ModificouAoSair = Arredondado(casas_) != naEntrada_;
    QLineEdit::focusOutEvent(e);
    Exibe();
}
