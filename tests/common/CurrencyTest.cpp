/*
 * Tests Currency, which holds an amount as a 64-bit count of ten-thousandths, so Raw 26750 means
 * 2.675. The tests cover conversion from double and from text, text output with a chosen number of
 * decimals, rounding, and arithmetic. Ties are broken toward the even digit everywhere except
 * RoundedAway. Every operation saturates at the int64 ends.
 */
#include "common/Currency.h"

#include "tests/common/ImprimeQt.h"

#include <gtest/gtest.h>

namespace {

// Parses the text and fails the test when it is rejected, so arithmetic cases can be written as
// text.
Currency T(const char16_t* texto) {
    bool ok = false;
    const Currency c = Currency::FromText(QString::fromUtf16(texto), &ok);
    EXPECT_TRUE(ok) << QString::fromUtf16(texto).toStdString();
    return c;
}

TEST(Currency, FromDoubleHalvesToEvenAtFourDecimals) {
    // Ties at the fourth decimal go to even: 0.00015 is 1.5 ten-thousandths and becomes 2, and
    // 0.00025 is 2.5 and also becomes 2. The binary error in 0.1 + 0.2 still gives exactly 3000.
    const struct {
        double valor;
        int64_t raw;
    } casos[] = {
        {2.675, 26750},
        {0.1 + 0.2, 3000},
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {-0.00015, -2},
        {-1.00005, -10000},
        {1234.56789, 12345679},
        {0.0, 0},
        {1e-300, 0},
        {123456789.0123, 1234567890123},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Currency::FromDouble(c.valor).Raw(), c.raw) << c.valor;
    // A value too large for the range saturates at the maximum, and NaN becomes 0.
    EXPECT_EQ(Currency::FromDouble(1e300).Raw(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Currency::FromDouble(std::nan("")).Raw(), 0);
}

TEST(Currency, FromText) {
    // Either a comma or a dot can be the decimal mark: "12.50" and "1234.56" read the dot as a
    // decimal point, while "1.234.567" uses dots to group thousands. "1,23456" has five decimals
    // and rounds to 12346.
    const struct {
        const char16_t* texto;
        int64_t raw;
    } casos[] = {
        {u"1.234,56", 12345600},
        {u"1234,56", 12345600},
        {u"1234.56", 12345600},
        {u" -0,5 ", -5000},
        {u"1.234.567", 12345670000},
        {u"12.50", 125000},
        {u"1,23456", 12346},
        {u"0,00005", 0},
        {u"0,00015", 2},
        {u"1.5E2", 1500000},
        {u"+7", 70000},
        {u"-1.234,5", -12345000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(T(c.texto).Raw(), c.raw) << QString::fromUtf16(c.texto).toStdString();
    // Each rejected text yields 0 and clears ok.
    for (const char16_t* ruim : {u"", u"abc", u"1,2,3", u"1,", u"1,2.3", u"1 2", u"--1", u"1,5e2", u"R$ 1"}) {
        bool ok = true;
        EXPECT_EQ(Currency::FromText(QString::fromUtf16(ruim), &ok).Raw(), 0);
        EXPECT_FALSE(ok) << QString::fromUtf16(ruim).toStdString();
    }
}

TEST(Currency, TextAndRounding) {
    // The default output has two decimals with a dot. Ties go to even, so 1.225 prints 1.22 and
    // 1.235 prints 1.24, and -0.0005 prints 0.00 with no sign.
    EXPECT_EQ(Currency::FromRaw(125000).ToText(), u"12.50"_qs);
    EXPECT_EQ(Currency::FromRaw(12345).ToText(2, u','), u"1,23"_qs);
    EXPECT_EQ(Currency::FromRaw(12350).ToText(), u"1.24"_qs);
    EXPECT_EQ(Currency::FromRaw(12250).ToText(), u"1.22"_qs);
    EXPECT_EQ(Currency::FromRaw(-12250).ToText(), u"-1.22"_qs);
    EXPECT_EQ(Currency::FromRaw(-5).ToText(), u"0.00"_qs);
    EXPECT_EQ(Currency::FromRaw(25000).ToText(0), u"2"_qs);
    EXPECT_EQ(Currency::FromRaw(-12345).ToText(4), u"-1.2345"_qs);
    // The minimum value prints exactly, with no overflow from taking its magnitude.
    EXPECT_EQ(Currency::FromRaw(std::numeric_limits<int64_t>::min()).ToText(4), u"-922337203685477.5808"_qs);

    // RoundedEven takes 1.225 to 1.22, while RoundedAway takes it to 1.23 and takes -1.225 to
    // -1.23.
    EXPECT_EQ(Currency::FromRaw(12250).RoundedEven(2).Raw(), 12200);
    EXPECT_EQ(Currency::FromRaw(12350).RoundedEven(2).Raw(), 12400);
    EXPECT_EQ(Currency::FromRaw(12250).RoundedAway(2).Raw(), 12300);
    EXPECT_EQ(Currency::FromRaw(-12250).RoundedAway(2).Raw(), -12300);
    EXPECT_EQ(Currency::FromRaw(-12251).RoundedEven(2).Raw(), -12300);
    EXPECT_EQ(Currency::FromRaw(15000).RoundedEven(0).Raw(), 20000);
}

TEST(Currency, ProductAndQuotientHalveToEven) {
    // 1.5 × 2.0001 = 3.00015, which is 30001.5 raw and halves to the even 30002; likewise 3.00045
    // becomes 30004.
    EXPECT_EQ((T(u"1,5") * T(u"2,0001")).Raw(), 30002); // 3.00015
    EXPECT_EQ((T(u"1,5") * T(u"2,0003")).Raw(), 30004); // 3.00045
    EXPECT_EQ((T(u"-1,5") * T(u"2,0001")).Raw(), -30002);
    EXPECT_EQ((T(u"1") / T(u"3")).Raw(), 3333);
    EXPECT_EQ((T(u"2") / T(u"3")).Raw(), 6667);
    EXPECT_EQ((T(u"0,0001") / T(u"2")).Raw(), 0); // 0.00005
    EXPECT_EQ((T(u"0,0003") / T(u"2")).Raw(), 2); // 0.00015
    // Division by zero gives 0 instead of failing.
    EXPECT_EQ((T(u"5") / Currency()).Raw(), 0);
    EXPECT_EQ((T(u"123456,78") * T(u"1000")).Raw(), 1234567800000);
}

// Amounts come from the server: at the ends of the range every operation stops at the end, as the
// product and the quotient do, and none wraps (the sanitizer run fails on an overflow).
TEST(Currency, EveryOperationSaturatesAtTheEnds) {
    const Currency maior = Currency::FromRaw(INT64_MAX), menor = Currency::FromRaw(INT64_MIN);
    const Currency um = Currency::FromInt(1);
    struct Caso {
        const char* nome;
        Currency obtido, esperado;
    } casos[] = {
        {"max + 1", maior + um, maior},
        {"min - 1", menor - um, menor},
        {"min + max", menor + maior, Currency::FromRaw(-1)},
        {"-min", -menor, maior},
        {"max * -3", maior * int64_t{-3}, menor},
        {"max * max", maior * maior, maior},
        {"min / 0,0001", menor / Currency::FromRaw(1), menor},
        {"FromInt grande", Currency::FromInt(INT64_MAX / 100), maior},
        {"FromInt negativo", Currency::FromInt(INT64_MIN / 100), menor},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido.Raw(), c.esperado.Raw()) << c.nome;
    // The compound operators saturate the same way as the plain ones.
    Currency soma = maior;
    soma += maior;
    EXPECT_EQ(soma.Raw(), INT64_MAX);
    soma = menor;
    soma -= maior;
    EXPECT_EQ(soma.Raw(), INT64_MIN);
}

} // namespace
