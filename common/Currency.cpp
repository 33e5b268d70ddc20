/*
 * Converts between Currency's count of ten-thousandths and decimal text or doubles, and does its
 * rounding, products and quotients on 128-bit intermediates. Text and doubles take the same path:
 * LeDecimalPonto splits a dot-form number into sign, digit string and power of ten, then
 * DecimalParaRaw scales that to ten-thousandths, rounding halves to even. Arithmetic rounds
 * through DivideArredondando and is clamped to the int64 range by Limita.
 */
#include "common/Currency.h"

#include <cmath>
#include <limits>

namespace {

using i128 = __int128;

constexpr int64_t Pot10[] = {1, 10, 100, 1000, 10000};

int64_t Limita(i128 v) {
    if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// num / den rounded to the nearest integer; `paraPar` picks halves to even, else away from zero.
i128 DivideArredondando(i128 num, i128 den, bool paraPar) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negativo = num < 0;
    const i128 a = negativo ? -num : num;
    i128 q = a / den;
    const i128 resto2 = (a % den) * 2;
    // Twice the remainder against den compares the remainder with one half. Example: 5 / 2 gives q
    // 2 at exactly half, so to even keeps 2 and away from zero gives 3; 7 / 2 gives 4 either way.
    if (resto2 > den || (resto2 == den && (!paraPar || (q & 1)))) ++q;
    return negativo ? -q : q;
}

// Ten-thousandths of the decimal `digitos` x 10^expoente, halves to even. false on overflow.
bool DecimalParaRaw(const QString& digitos, int expoente, bool negativo, int64_t& raw) {
    const int escala = expoente + 4;
    qsizetype inicio = 0;
    while (inicio < digitos.size() && digitos[inicio] == u'0')
        ++inicio;
    const QStringView sig = QStringView(digitos).mid(inicio);
    i128 v = 0;
    // Counts the digits that land at or above the fourth decimal. Example: "123456" with expoente
    // -5 (1.23456) gives escala -1 and inteiros 5, so v becomes 12345 and the 6 is dropped.
    const qsizetype inteiros = escala >= 0 ? sig.size() : sig.size() + escala;
    // The cap is checked after every step, so v never nears 128 bits; anything over it is far
    // beyond int64 anyway.
    constexpr i128 teto = i128(1) << 100;
    for (qsizetype i = 0; i < inteiros; ++i) {
        v = v * 10 + (i < sig.size() ? sig[i].unicode() - u'0' : 0);
        if (v > teto) return false;
    }
    for (int i = 0; i < escala; ++i) {
        v *= 10;
        if (v > teto) return false;
    }
    if (escala < 0 && inteiros < sig.size()) {
        // Dropped digits decide the rounding: above half, exactly half, or below.
        const qsizetype primeiro = inteiros < 0 ? 0 : inteiros;
        int comparacao = -1;
        if (inteiros >= 0) {
            const char16_t d = sig[primeiro].unicode();
            bool restoNaoZero = false;
            for (qsizetype i = primeiro + 1; i < sig.size(); ++i)
                restoNaoZero |= sig[i] != u'0';
            comparacao = d > u'5' || (d == u'5' && restoNaoZero) ? 1 : (d == u'5' ? 0 : -1);
        }
        // With "123455" and expoente -5 the dropped 5 is exactly half and v 12345 is odd, giving
        // 12346; "123445" stays 12344.
        if (comparacao > 0 || (comparacao == 0 && (v & 1))) ++v;
    }
    if (v > i128(std::numeric_limits<int64_t>::max())) return false;
    raw = static_cast<int64_t>(negativo ? -v : v);
    return true;
}

// Reads "[+-]digits[.digits][e[+-]digits]" (the dot form, as QString::number writes it).
bool LeDecimalPonto(QStringView t, bool& negativo, QString& digitos, int& expoente) {
    negativo = false;
    digitos.clear();
    expoente = 0;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negativo = t[i++] == u'-';
    bool ponto = false, algum = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            digitos += c;
            algum = true;
            // Each digit after the dot lowers expoente, so "12.50" gives digits "1250" and
            // expoente -2.
            if (ponto) --expoente;
        } else if (c == u'.' && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (!algum) return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        bool ok = false;
        const int e = t.mid(i + 1).toInt(&ok);
        // The bound keeps expoente, and so the scaling loops of DecimalParaRaw, small.
        if (!ok || e > 400 || e < -400) return false;
        expoente += e;
        i = t.size();
    }
    return i == t.size();
}

} // namespace

Currency Currency::FromDouble(double valor) {
    if (!std::isfinite(valor)) return Currency();
    // 15 significant digits drop the binary noise (2.67499999999999982 is 2.675).
    const QString texto = QString::number(valor, 'g', 15);
    bool negativo;
    QString digitos;
    int expoente;
    int64_t raw = 0;
    if (!LeDecimalPonto(texto, negativo, digitos, expoente)) return Currency();
    // Too large for int64, the value saturates at the end of its sign's range, as the operators
    // do.
    if (!DecimalParaRaw(digitos, expoente, negativo, raw))
        raw = negativo ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return FromRaw(raw);
}

Currency Currency::FromText(const QString& texto, bool* ok) {
    if (ok) *ok = false;
    QString t = texto.trimmed();
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0) {
        // pt_BR: dots group thousands before the one decimal comma.
        const QString inteira = t.left(virgula);
        const QString fracao = t.mid(virgula + 1);
        // An empty fraction, or a second comma or a dot after the comma, is not a number.
        if (fracao.contains(u'.') || fracao.contains(u',') || fracao.isEmpty()) return Currency();
        QString semPontos = inteira;
        semPontos.remove(u'.');
        t = semPontos + u'.' + fracao;
        if (t.contains(u'e', Qt::CaseInsensitive)) return Currency();
    } else if (t.count(u'.') > 1) {
        t.remove(u'.');
    }
    bool negativo;
    QString digitos;
    int expoente;
    int64_t raw = 0;
    if (!LeDecimalPonto(t, negativo, digitos, expoente) || !DecimalParaRaw(digitos, expoente, negativo, raw))
        return Currency();
    if (ok) *ok = true;
    return FromRaw(raw);
}

QString Currency::ToText(int casas, QChar separador) const {
    casas = qBound(0, casas, 4);
    const int64_t r = RoundedEven(casas).Raw();
    const uint64_t a = r < 0 ? 0 - static_cast<uint64_t>(r) : static_cast<uint64_t>(r);
    // The sign is taken after rounding, so -0.004 at two decimals prints "0.00" with no minus.
    QString s = r < 0 ? QStringLiteral("-") : QString();
    s += QString::number(a / Escala);
    if (casas > 0) {
        // Example: raw 125000 at two decimals gives 12, then 5000 / 100 = 50, printed "12.50"; a
        // fraction of 5 is padded to "05".
        const uint64_t fracao = (a % Escala) / static_cast<uint64_t>(Pot10[4 - casas]);
        s += separador;
        s += QString::number(fracao).rightJustified(casas, u'0');
    }
    return s;
}

Currency Currency::RoundedEven(int casas) const {
    const int64_t unidade = Pot10[4 - qBound(0, casas, 4)];
    // Example: raw 12250 (1.225) at two decimals has unit 100; 122.5 goes to 122, giving 12200,
    // where RoundedAway gives 12300.
    return FromRaw(Limita(DivideArredondando(v_, unidade, true) * unidade));
}

Currency Currency::RoundedAway(int casas) const {
    const int64_t unidade = Pot10[4 - qBound(0, casas, 4)];
    return FromRaw(Limita(DivideArredondando(v_, unidade, false) * unidade));
}

Currency Currency::operator*(Currency o) const {
    // The raw product carries eight decimals and is divided back by Escala. Example: 1.5 × 2.25 is
    // 15000 × 22500 = 337500000, / 10000 = 33750, that is 3.375.
    return FromRaw(Limita(DivideArredondando(i128(v_) * o.v_, Escala, true)));
}

Currency Currency::operator/(Currency o) const {
    // A zero divisor gives zero rather than undefined behaviour.
    if (o.v_ == 0) return Currency();
    // Example: 1 / 3 is 10000 × 10000 / 30000 = 3333.33…, rounded to 3333, that is 0.3333.
    return FromRaw(Limita(DivideArredondando(i128(v_) * Escala, o.v_, true)));
}
