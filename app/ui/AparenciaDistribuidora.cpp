/*
 * Panel colour by distributor code: only an exact "KG" gets orange.
 */
#include "app/ui/AparenciaDistribuidora.h"

QColor CorPaineisDistribuidora(const QString& idDistribuidora) {
    return idDistribuidora == u"KG" ? QColor(255, 128, 64) : QColor(Qt::white);
}
