/*
 * Makes Brazilian Portuguese the process-wide default locale for all QLocale formatting.
 */
#include "app/FormatosProcesso.h"
#include <QLocale>

void DefineFormatosProcesso() {
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    brasil.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(brasil);
}
