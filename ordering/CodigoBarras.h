#pragma once
// GTIN bar codes (EAN-8, UPC-A, EAN-13, GTIN-14): the same number may be written with leading
// zeros up to 14 digits, and the check digit does not change with them.
#include <QString>

// The digits without leading zeros: the key under which a bar code is looked up. Empty when
// the text is not all digits or is only zeros.
QString ChaveCodigoBarras(const QString& codigo);
// True when the last digit is the GS1 check digit of the others (the text all digits, 8 or
// more of them, at most 14 significant).
bool DigitoVerificadorValido(const QString& codigo);
