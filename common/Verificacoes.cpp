/*
 * Numeric rounding, date-range checks and character checks, with no shared state; date parsing is
 * left to TextoParaData.
 */
#include "common/Verificacoes.h"

#include "common/Datas.h"

#include <algorithm>
#include <cmath>

double Arredonda(int casas, double valor) {
    const double p = std::pow(10.0, casas);
    // Written with 15 significant digits and read back: 267.49999999999997 becomes 267.5.
    const double t = QString::number(valor * p, 'g', 15).toDouble();
    // With two places, -2.675 becomes -267.5, truncates to -267 with fraction -0.5, then steps
    // away from zero to -268, giving -2.68.
    double i = std::trunc(t);
    const double f = t - i;
    if (f >= 0.5)
        i += 1;
    else if (f <= -0.5)
        i -= 1;
    return i / p;
}

Currency Arredonda(int casas, Currency valor) {
    return valor.RoundedAway(casas);
}

bool DataValida(const QString& texto, const QDate& hoje) {
    const QString t = texto.trimmed();
    // A text starting with "/" is refused before any parsing.
    if (t.isEmpty() || t.startsWith(u'/')) return false;
    const QDate d = TextoParaData(t, hoje);
    // Both bounds are strict, and the upper one moves with the hoje argument.
    return d.isValid() && d > QDate(1990, 1, 1) && d < hoje.addMonths(360);
}

namespace {

bool SoCaracteres(const QString& texto, const QString& permitidos, bool (*aceita)(char16_t)) {
    // A blank text fails even when blanks are among the allowed characters.
    if (texto.trimmed().isEmpty()) return false;
    return std::all_of(texto.begin(), texto.end(),
                       [&](QChar c) { return aceita(c.unicode()) || permitidos.contains(c); });
}

} // namespace

bool SoLetras(const QString& texto, const QString& permitidos) {
    return SoCaracteres(texto, permitidos,
                        [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); });
}

bool SoNumeros(const QString& texto, const QString& permitidos) {
    return SoCaracteres(texto, permitidos, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

void FiltraTecla(QChar& tecla, const QString& permitidos) {
    // Ctrl+C, Backspace, Enter, Ctrl+V, Esc, "-" and the digits always pass.
    static const QString sempre = u"\u0003\u0008\u000D\u0016\u001B-0123456789"_qs;
    // A character above 255 is refused even when it is listed in permitidos.
    if (tecla.unicode() > 255 || (!sempre.contains(tecla) && !permitidos.contains(tecla))) tecla = QChar(0);
}

bool ValorNaLista(int valor, std::initializer_list<int> lista) {
    // Linear search; an empty list always gives false.
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

bool ValorNaLista(int valor, const QList<int>& lista) {
    return lista.contains(valor);
}
