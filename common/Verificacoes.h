#pragma once
// Rounding and the checks on typed dates and characters.
#include "common/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <initializer_list>

// Rounded to `casas` decimals, halves away from zero, after removing floating-point noise
// (15 significant digits: 2.675 gives 2.68).
double Arredonda(int casas, double valor);
Currency Arredonda(int casas, Currency valor);

// A dd/MM/yyyy text strictly after 01/01/1990 and strictly before today plus 30 years.
bool DataValida(const QString& texto, const QDate& hoje = QDate::currentDate());
// Not empty after trimming, and every character an ASCII letter (digit) or one of `permitidos`.
bool SoLetras(const QString& texto, const QString& permitidos = {});
bool SoNumeros(const QString& texto, const QString& permitidos = {});
// Lets through digits, "-", Ctrl+C, Backspace, Enter, Ctrl+V, Esc and `permitidos`;
// any other key becomes QChar(0), which the edit ignores.
void FiltraTecla(QChar& tecla, const QString& permitidos = {});
bool ValorNaLista(int valor, std::initializer_list<int> lista);
bool ValorNaLista(int valor, const QList<int>& lista);
