/*
 * Converts the one value in Valor's variant to whatever type a caller asks for. Each As method
 * dispatches on the active alternative, converting numbers among themselves, parsing text, and
 * giving zero, empty text or a null date/time for NULL and for kinds it cannot convert. Text that
 * fails to parse throws ErroBanco through TextoInvalido. AsDouble and AsBoolean reuse AsCurrency
 * and AsInt64, so they inherit those rules.
 */
#include "db/Valor.h"
#include "common/Datas.h"
#include "db/ErroBanco.h"
#include <cmath>

namespace {

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int64_t ArredondaParaPar(double d) {
    return static_cast<int64_t>(std::nearbyint(d));
}

// Rounds to zero decimals with RoundedEven, then divides the raw scaled value by Currency::Escala
// to leave whole units.
int64_t InteiroDeMoeda(Currency c) {
    return c.RoundedEven(0).Raw() / Currency::Escala;
}

// Only swaps the decimal point, so "12.5" becomes "12,5"; no thousands grouping is added.
QString NumeroBrasileiro(QString t) {
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

[[noreturn]] void TextoInvalido(const QString& t, const char* tipo) {
    throw ErroBanco(QStringLiteral("'%1' não é um valor %2 válido").arg(t, QString::fromLatin1(tipo)));
}

Currency MoedaDeTexto(const QString& t) {
    bool ok = false;
    const Currency c = Currency::FromText(t.trimmed(), &ok);
    if (!ok) TextoInvalido(t, "numérico");
    return c;
}

} // namespace

// An invalid date leaves v_ as monostate, so the value is Nulo rather than a bad date.
Valor::Valor(const QDate& v) {
    if (v.isValid()) v_ = v;
}
Valor::Valor(const QDateTime& v) {
    if (v.isValid()) v_ = v;
}
Valor::Valor(const QTime& v) {
    if (v.isValid()) v_ = v;
}
// No constructor takes bool, so a logical value is built only here.
Valor Valor::DeLogico(bool v) {
    Valor r;
    r.v_ = v;
    return r;
}

int64_t Valor::AsInt64() const {
    switch (Tipo()) {
    case TipoValor::Inteiro:
        return std::get<int64_t>(v_);
    case TipoValor::Moeda:
        return InteiroDeMoeda(std::get<Currency>(v_));
    case TipoValor::Real:
        return ArredondaParaPar(std::get<double>(v_));
    case TipoValor::Logico:
        return std::get<bool>(v_) ? 1 : 0;
    // Blank text counts as 0; otherwise only a plain integer parses, so " 42 " gives 42 while
    // "4,5" throws.
    case TipoValor::Texto: {
        const QString& t = std::get<QString>(v_);
        if (t.trimmed().isEmpty()) return 0;
        bool ok = false;
        const qlonglong n = t.trimmed().toLongLong(&ok);
        if (!ok) TextoInvalido(t, "inteiro");
        return n;
    }
    default:
        return 0;
    }
}

Currency Valor::AsCurrency() const {
    switch (Tipo()) {
    case TipoValor::Moeda:
        return std::get<Currency>(v_);
    case TipoValor::Inteiro:
        return Currency::FromInt(std::get<int64_t>(v_));
    case TipoValor::Real:
        return Currency::FromDouble(std::get<double>(v_));
    case TipoValor::Logico:
        return Currency::FromInt(std::get<bool>(v_) ? 1 : 0);
    // Blank text gives a default Currency; any other text must parse or it throws.
    case TipoValor::Texto: {
        const QString& t = std::get<QString>(v_);
        return t.trimmed().isEmpty() ? Currency() : MoedaDeTexto(t);
    }
    default:
        return Currency();
    }
}

double Valor::AsDouble() const {
    switch (Tipo()) {
    case TipoValor::Real:
        return std::get<double>(v_);
    // Text goes through AsCurrency, so it follows Currency's parsing and throws on non-numeric
    // text.
    case TipoValor::Texto:
        return AsCurrency().ToDouble();
    case TipoValor::Moeda:
        return std::get<Currency>(v_).ToDouble();
    default:
        return static_cast<double>(AsInt64());
    }
}

bool Valor::AsBoolean() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    // Text never throws here: after trimming and upper-casing, only TRUE, S or 1 is true, so "sim"
    // and "0" are false.
    if (auto* t = std::get_if<QString>(&v_)) {
        const QString u = t->trimmed().toUpper();
        return u == QLatin1String("TRUE") || u == QLatin1String("S") || u == QLatin1String("1");
    }
    // Numbers are true when they round to a nonzero integer: a Real of 0.4 rounds to 0 and gives
    // false.
    return AsInt64() != 0;
}

QString Valor::AsString() const {
    switch (Tipo()) {
    case TipoValor::Nulo:
        return QString();
    case TipoValor::Texto:
        return std::get<QString>(v_);
    case TipoValor::Inteiro:
        return QString::number(std::get<int64_t>(v_));
    case TipoValor::Moeda: {
        // Trailing zeros and then a bare point are dropped, so a text like "12.5000" becomes
        // "12.5" and "3.0000" becomes "3" before the comma swap.
        QString t = std::get<Currency>(v_).ToText(4);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        return NumeroBrasileiro(t);
    }
    case TipoValor::Real:
        return NumeroBrasileiro(QString::number(std::get<double>(v_), 'g', 15));
    case TipoValor::Data:
        return std::get<QDate>(v_).toString(QStringLiteral("dd/MM/yyyy"));
    case TipoValor::DataHora:
        return DataHoraParaTexto(std::get<QDateTime>(v_));
    case TipoValor::Hora:
        return std::get<QTime>(v_).toString(QStringLiteral("HH:mm:ss"));
    case TipoValor::Logico:
        return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

QDate Valor::AsDate() const {
    if (auto* d = std::get_if<QDate>(&v_)) return *d;
    if (auto* dh = std::get_if<QDateTime>(&v_)) return dh->date();
    if (auto* t = std::get_if<QString>(&v_)) {
        // Blank text is a null date; other text must parse through TextoParaData or it throws.
        if (t->trimmed().isEmpty()) return QDate();
        const QDate d = TextoParaData(*t);
        if (!d.isValid()) TextoInvalido(*t, "de data");
        return d;
    }
    return QDate();
}

QDateTime Valor::AsDateTime() const {
    if (auto* dh = std::get_if<QDateTime>(&v_)) return *dh;
    if (auto* d = std::get_if<QDate>(&v_)) return QDateTime(*d, QTime(0, 0));
    if (auto* t = std::get_if<QString>(&v_)) {
        if (t->trimmed().isEmpty()) return QDateTime();
        const QDateTime d = TextoParaDataHora(*t);
        if (!d.isValid()) TextoInvalido(*t, "de data e hora");
        return d;
    }
    return QDateTime();
}

// Unlike the other conversions, text is not parsed here: it and every other non-time kind give a
// null QTime.
QTime Valor::AsTime() const {
    if (auto* h = std::get_if<QTime>(&v_)) return *h;
    if (auto* dh = std::get_if<QDateTime>(&v_)) return dh->time();
    return QTime();
}

QVariant Valor::AsVariant() const {
    switch (Tipo()) {
    case TipoValor::Nulo:
        return QVariant();
    case TipoValor::Inteiro:
        return QVariant(qlonglong(std::get<int64_t>(v_)));
    case TipoValor::Moeda:
        return QVariant(std::get<Currency>(v_).ToDouble());
    case TipoValor::Real:
        return QVariant(std::get<double>(v_));
    case TipoValor::Texto:
        return QVariant(std::get<QString>(v_));
    case TipoValor::Data:
        return QVariant(std::get<QDate>(v_));
    case TipoValor::DataHora:
        return QVariant(std::get<QDateTime>(v_));
    case TipoValor::Hora:
        return QVariant(std::get<QTime>(v_));
    case TipoValor::Logico:
        return QVariant(std::get<bool>(v_));
    }
    return QVariant();
}
