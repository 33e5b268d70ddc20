#pragma once
// The two conversions every reader of a server table uses.
#include "common/Currency.h"
#include <QString>

// A point is a decimal mark as well as a comma; anything that is not such a number (an empty
// text, a word, "1.234,56") gives 0. Four decimals, halves to even.
Currency TextoParaValor(QStringView texto);
Currency TextoParaValor(std::string_view texto);
// The whole number the text holds (blanks around it allowed); 0 when it holds none.
int TextoParaInteiro(QStringView texto);
