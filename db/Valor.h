#pragma once
// One typed value read from or written to the database: a field of a row or a statement
// parameter. NUMERIC columns travel as Currency, texts as QString (Windows-1252 in the
// database), DATE/TIMESTAMP/TIME as QDate/QDateTime/QTime.
#include "common/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <variant>

enum class TipoValor : uint8_t { Nulo, Inteiro, Moeda, Real, Texto, Data, DataHora, Hora, Logico };

class Valor {
  public:
    Valor() = default;
    Valor(std::nullptr_t) {}
    Valor(int v) : v_(int64_t(v)) {}
    Valor(long v) : v_(int64_t(v)) {}
    Valor(long long v) : v_(int64_t(v)) {}
    Valor(Currency v) : v_(v) {}
    Valor(double v) : v_(v) {}
    Valor(const QString& v) : v_(v) {}
    Valor(QString&& v) : v_(std::move(v)) {}
    Valor(const char* v) : v_(QString::fromUtf8(v)) {}
    // A null QDate/QDateTime/QTime is the null value.
    Valor(const QDate& v);
    Valor(const QDateTime& v);
    Valor(const QTime& v);
    static Valor DeLogico(bool v);

    TipoValor Tipo() const { return static_cast<TipoValor>(v_.index()); }
    bool IsNull() const { return v_.index() == 0; }

    // Conversions in the manner of the data-access components: NULL gives 0, empty text or a
    // null date; a text that is not a number throws ErroBanco. Fractions round halves to even.
    int64_t AsInt64() const;
    int AsInteger() const { return static_cast<int>(AsInt64()); }
    Currency AsCurrency() const;
    double AsDouble() const;
    bool AsBoolean() const;
    // Numbers with the Brazilian decimal comma ("12,5"), dates "dd/MM/yyyy", date-times
    // "dd/MM/yyyy HH:mm:ss" (date only at midnight), times "HH:mm:ss".
    QString AsString() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QTime AsTime() const;
    // For models: Currency becomes a double, NULL an invalid QVariant.
    QVariant AsVariant() const;

    // Same type and same value (a test and change-detection helper, not SQL comparison).
    bool operator==(const Valor& o) const { return v_ == o.v_; }

    template <class T> const T* Se() const { return std::get_if<T>(&v_); }

  private:
    std::variant<std::monostate, int64_t, Currency, double, QString, QDate, QDateTime, QTime, bool> v_;
};
