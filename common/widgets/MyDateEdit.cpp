/*
 * A date edit with a fixed day/month/year format and a calendar popup; the focus handlers record
 * the text on entry and compare it on exit.
 */
#include "common/widgets/MyDateEdit.h"
#include <QKeyEvent>

TMyDateEdit::TMyDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

void TMyDateEdit::keyPressEvent(QKeyEvent* e) {
    // The key is still passed on to QDateEdit after the date is set.
    if (e->text().compare(QLatin1String("h"), Qt::CaseInsensitive) == 0)
        setDateTime(QDateTime::currentDateTime());
    QDateEdit::keyPressEvent(e);
}

void TMyDateEdit::focusInEvent(QFocusEvent* e) {
    naEntrada_ = text();
    ModificouAoSair = false;
    QDateEdit::focusInEvent(e);
}

void TMyDateEdit::focusOutEvent(QFocusEvent* e) {
    // The comparison runs after the base handler has processed the focus loss.
    QDateEdit::focusOutEvent(e);
    ModificouAoSair = text() != naEntrada_;
}
