#pragma once
// Money as a 64-bit count of ten-thousandths, like the currency type of the database layer.
// Stored amounts never pass through double; conversions from double round halves to even
// at the fourth decimal (the rule of the currency type), Arredonda does two decimals.
#include <QString>
#include <compare>
#include <cstdint>

class Currency {
  public:
    static constexpr int64_t Escala = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t dezMilesimos) {
        Currency c;
        c.v_ = dezMilesimos;
        return c;
    }
    static constexpr Currency FromInt(int64_t inteiro) { return FromRaw(Satura(__int128(inteiro) * Escala)); }
    // Halves to even at the fourth decimal, after removing floating-point noise (15 digits).
    static Currency FromDouble(double valor);
    // Reads "1234,56", "1.234,56" (pt_BR) or "1234.56" (a dot with no comma is a decimal point).
    // Returns false and leaves *ok false for text that is not a number.
    static Currency FromText(const QString& texto, bool* ok = nullptr);

    constexpr int64_t Raw() const { return v_; }
    double ToDouble() const { return static_cast<double>(v_) / Escala; }
    // Plain text with a dot and exactly `casas` decimals, halves to even ("12.50").
    QString ToText(int casas = 2, QChar separador = QChar('.')) const;
    // Rounded to `casas` decimals (0..4), halves to even.
    Currency RoundedEven(int casas) const;
    // Rounded to `casas` decimals, halves away from zero.
    Currency RoundedAway(int casas) const;

    // Every operation saturates at the ends of the range instead of wrapping: amounts come from the
    // server, and no value it sends may make a sum undefined.
    constexpr Currency operator+(Currency o) const { return FromRaw(Satura(__int128(v_) + o.v_)); }
    constexpr Currency operator-(Currency o) const { return FromRaw(Satura(__int128(v_) - o.v_)); }
    constexpr Currency operator-() const { return FromRaw(Satura(-__int128(v_))); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Product and quotient rounded halves to even at four decimals.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t n) const { return FromRaw(Satura(__int128(v_) * n)); }
    Currency operator/(Currency o) const;
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool IsZero() const { return v_ == 0; }

  private:
    static constexpr int64_t Satura(__int128 v) {
        constexpr int64_t maior = INT64_MAX, menor = INT64_MIN;
        return v > maior ? maior : v < menor ? menor : static_cast<int64_t>(v);
    }
    int64_t v_ = 0;
};
