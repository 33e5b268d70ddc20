#pragma once
// Display formats of data-set fields, in the notation the program's grids were designed with:
// numbers "#,0.00", "0.00%", "000", "#", "00.##", "R$ #,0.00" ("0" a digit always shown, "#"
// a digit shown when significant, "," thousands grouping, "." the decimal point, other
// characters literal, ";" separates positive;negative;zero sections); dates and times
// "dd/mm/yy hh:mm" ("mm" after an hour is minutes, "nn" minutes too). The separators are the
// Brazilian ones: "." for thousands, "," for decimals, "/" and ":".
#include "db/Valor.h"

QString FormataNumero(const Valor& v, const QString& formato);
QString FormataDataHora(const QDateTime& d, const QString& formato);
// By the value's type: numbers and dates with the format, empty format = Valor::AsString.
QString FormataValor(const Valor& v, const QString& formato);
