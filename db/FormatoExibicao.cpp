/*
 * Turns a Valor into display text using a format string. FormataValor picks a path by the value's
 * type. Numbers go to FormataNumero: Secoes splits the format into sections, one section is chosen
 * by sign or zero, and it is cut into a literal prefix, a digit body and a literal suffix. Digitos
 * supplies the rounded digits and Agrupa groups them. Dates and times go to FormataDataHora, which
 * maps runs of letters to Qt date patterns. Quote characters only protect literals and are dropped
 * from what is printed.
 */
#include "db/FormatoExibicao.h"
#include <cmath>

namespace {

// These characters make up the numeric body. The first and last of them in a section bound the
// body, and everything outside is literal text.
bool Marcador(QChar c) {
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

// Splits at ";" outside quotes.
QStringList Secoes(const QString& f) {
    // Quote characters stay in the pieces so SemAspas can strip them later. A quote left open runs
    // to the end of the format.
    QStringList r;
    QString atual;
    QChar aspas;
    for (QChar c : f) {
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
            atual += c;
        } else if (c == u'\'' || c == u'"') {
            aspas = c;
            atual += c;
        } else if (c == u';') {
            r << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last piece is appended even when empty, so "" yields one section and "0;" yields two,
    // which keeps secoes[0] valid for FormataNumero.
    r << atual;
    return r;
}

// Drops every quote character but keeps the quoted text: "'Total:' " becomes "Total: ".
QString SemAspas(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c != u'\'' && c != u'"') r += c;
    return r;
}

// Integer and fraction digits of |v| rounded to `casas` decimals, halves away from zero.
void Digitos(const Valor& v, int casas, QString& inteiro, QString& fracao) {
    if (v.Tipo() == TipoValor::Real) {
        const QString t = QString::number(std::fabs(v.AsDouble()), 'f', casas);
        const qsizetype ponto = t.indexOf(u'.');
        inteiro = ponto < 0 ? t : t.left(ponto);
        fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
        return;
    }
    // Other types go through Currency's raw count of ten-thousandths. With casas 2, raw 12345
    // (1.2345) gives div 100 and q 123, and the remainder 45 does not round up. Raw 12350 rounds
    // up to 124, giving inteiro "1" and fracao "24". Any places beyond four are padded with zeros.
    int64_t raw = v.AsCurrency().Raw();
    if (raw < 0) raw = -raw;
    const int usadas = std::min(casas, 4);
    int64_t div = 1;
    for (int i = 0; i < 4 - usadas; ++i)
        div *= 10;
    int64_t q = raw / div;
    if ((raw % div) * 2 >= div) ++q;
    int64_t escala = 1;
    for (int i = 0; i < usadas; ++i)
        escala *= 10;
    inteiro = QString::number(q / escala);
    fracao = usadas ? QString::number(q % escala).rightJustified(usadas, u'0') : QString();
    fracao += QString(casas - usadas, u'0');
}

// Puts "." before each group of three digits counted from the right: "1234567" becomes
// "1.234.567".
QString Agrupa(const QString& digitos) {
    QString r;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += u'.';
        r += digitos[i];
    }
    return r;
}

} // namespace

QString FormataNumero(const Valor& v, const QString& formato) {
    const QStringList secoes = Secoes(formato);
    const bool negativo = v.Tipo() == TipoValor::Real ? v.AsDouble() < 0 : v.AsCurrency().Raw() < 0;
    const bool zero = v.Tipo() == TipoValor::Real ? v.AsDouble() == 0 : v.AsCurrency().IsZero();
    QString secao = secoes[0];
    bool poeSinal = negativo;
    // A non-empty negative section replaces the minus sign, so "0;(0)" shows -5 as "(5)". The zero
    // section is used only when the unrounded value is exactly zero.
    if (negativo && secoes.size() > 1 && !secoes[1].isEmpty()) {
        secao = secoes[1];
        poeSinal = false;
    } else if (zero && secoes.size() > 2 && !secoes[2].isEmpty()) {
        secao = secoes[2];
    }

    qsizetype ini = 0;
    while (ini < secao.size() && !Marcador(secao[ini]))
        ++ini;
    qsizetype fim = secao.size();
    while (fim > ini && !Marcador(secao[fim - 1]))
        --fim;
    const QString prefixo = SemAspas(secao.left(ini));
    const QString sufixo = SemAspas(secao.mid(fim));
    const QString corpo = secao.mid(ini, fim - ini);

    const qsizetype ponto = corpo.indexOf(u'.');
    const QString parteInt = ponto < 0 ? corpo : corpo.left(ponto);
    const QString parteFrac = ponto < 0 ? QString() : corpo.mid(ponto + 1);
    // Only "0" digits in the integer part set a minimum width, and any "," there turns on
    // grouping. In the fraction, the count of "0" and "#" is the maximum number of places, and the
    // position of the last "0" is the minimum kept. For example, "00.0#" gives minInt 2, minFrac 1
    // and maxFrac 2.
    const int minInt = static_cast<int>(parteInt.count(u'0'));
    const bool agrupa = parteInt.contains(u',');
    int maxFrac = 0, minFrac = 0;
    for (QChar c : parteFrac)
        if (c == u'0' || c == u'#') {
            ++maxFrac;
            if (c == u'0') minFrac = maxFrac;
        }

    QString inteiro, fracao;
    Digitos(v, maxFrac, inteiro, fracao);
    // With "0.##", 1.5 first gets the digits "50", which are cut to "5"; with "0.00" they stay
    // "50".
    while (fracao.size() > minFrac && fracao.endsWith(u'0'))
        fracao.chop(1);
    // This is tested before padding, so a value that rounds to zero, such as -0.001 with "0.00",
    // prints without a minus sign.
    const bool arredondadoZero = inteiro.count(u'0') == inteiro.size() && fracao.count(u'0') == fracao.size();
    // A lone "0" is dropped, so "#.##" shows 0.5 as ",5". A "0" in the format puts it back through
    // minInt.
    if (inteiro == QLatin1String("0")) inteiro.clear();
    if (inteiro.size() < minInt) inteiro = QString(minInt - inteiro.size(), u'0') + inteiro;
    if (agrupa) inteiro = Agrupa(inteiro);

    // Trace of 1234.5 with "R$ #,0.00": the digits are "1234" and "50", grouping gives "1.234",
    // and the result is "R$ 1.234,50". A minus sign goes before the prefix, as in "-R$ 5,00".
    QString r = prefixo + inteiro;
    if (!fracao.isEmpty()) r += u',' + fracao;
    r += sufixo;
    if (poeSinal && !arredondadoZero) r.prepend(u'-');
    return r;
}

QString FormataDataHora(const QDateTime& d, const QString& formato) {
    // "m" right after an hour specifier (literals in between) is minutes.
    QString r;
    // Each run of one letter, compared case-insensitively, is one specifier. A run of length one
    // picks the unpadded Qt pattern and a longer run the padded one; any "y" run longer than two
    // prints four digits.
    bool aposHora = false;
    qsizetype i = 0;
    while (i < formato.size()) {
        const QChar c = formato[i].toLower();
        qsizetype n = 1;
        while (i + n < formato.size() && formato[i + n].toLower() == c)
            ++n;
        const bool curto = n == 1;
        if (c == u'y') {
            r += d.toString(n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
        } else if (c == u'm' && aposHora) {
            r += d.toString(curto ? QStringLiteral("m") : QStringLiteral("mm"));
        } else if (c == u'm') {
            r += d.toString(curto ? QStringLiteral("M") : QStringLiteral("MM"));
        } else if (c == u'd') {
            r += d.toString(curto ? QStringLiteral("d") : QStringLiteral("dd"));
        } else if (c == u'h') {
            r += d.toString(curto ? QStringLiteral("H") : QStringLiteral("HH"));
        } else if (c == u'n') {
            r += d.toString(curto ? QStringLiteral("m") : QStringLiteral("mm"));
        } else if (c == u's') {
            r += d.toString(curto ? QStringLiteral("s") : QStringLiteral("ss"));
        } else if (c == u'\'' || c == u'"') {
            const qsizetype fecha = formato.indexOf(formato[i], i + 1);
            const qsizetype ate = fecha < 0 ? formato.size() : fecha;
            r += formato.mid(i + 1, ate - i - 1);
            i = fecha < 0 ? formato.size() : fecha + 1;
            continue;
        } else {
            r += QString(n, formato[i]);
            i += n;
            continue;
        }
        // Any specifier other than h clears the flag, so in "hh:nn dd/mm" the mm after dd is the
        // month again.
        aposHora = c == u'h';
        i += n;
    }
    return r;
}

QString FormataValor(const Valor& v, const QString& formato) {
    if (v.IsNull()) return QString();
    if (formato.isEmpty()) return v.AsString();
    switch (v.Tipo()) {
    case TipoValor::Inteiro:
    case TipoValor::Moeda:
    case TipoValor::Real:
        return FormataNumero(v, formato);
    case TipoValor::Data:
    case TipoValor::DataHora:
    case TipoValor::Hora:
        // When AsDateTime is not valid, the time from AsTime is placed on a fixed base date, so
        // FormataDataHora always receives a full QDateTime.
        return FormataDataHora(
            v.AsDateTime().isValid() ? v.AsDateTime() : QDateTime(QDate(1899, 12, 30), v.AsTime()), formato);
    default:
        return v.AsString();
    }
}
