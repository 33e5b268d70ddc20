/*
 * Sets the application's wait cursor, or removes every stacked cursor override, including ones set
 * elsewhere.
 */
#include "common/widgets/CursorEspera.h"
#include <QApplication>

void CursorEsperaQt(bool espera) {
    if (espera) {
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
