/*
 * Checks the validation and parsing helpers against tables, passing a set today of 15 June 2024
 * wherever dates are parsed so the accepted window, two-digit years and missing years give the
 * same results on any day.
 */
#include "common/Verificacoes.h"
#include "common/Datas.h"

#include "tests/common/ImprimeQt.h"

#include <gtest/gtest.h>

namespace {

TEST(Verificacoes, ArredondaHalvesAwayFromZeroWithoutNoise) {
    const struct {
        int casas;
        double valor, esperado;
    } casos[] = {
        {2, 2.675, 2.68},   {2, -2.675, -2.68}, {2, 2.674, 2.67},  {2, 1.005, 1.01},     {2, 0.125, 0.13},
        {2, -0.125, -0.13}, {0, -0.5, -1.0},    {0, 0.49999, 0.0}, {2, 267.4999, 267.5}, {2, 1e-10, 0.0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Arredonda(c.casas, c.valor), c.esperado) << c.valor;
    EXPECT_EQ(Arredonda(2, Currency::FromText(u"2,675"_qs)), Currency::FromText(u"2,68"_qs));
    EXPECT_EQ(Arredonda(2, Currency::FromText(u"-0,005"_qs)), Currency::FromText(u"-0,01"_qs));
    EXPECT_EQ(Arredonda(2, Currency::FromText(u"2,6749"_qs)), Currency::FromText(u"2,67"_qs));
}

// With today at 2024-06-15 the window is exclusive at both ends: 01/01/1990 and 15/06/2054 fail
// while the days between pass; two-digit years, single digits, no year and outer spaces are
// accepted, dots and a time are not.
TEST(Verificacoes, DataValida) {
    const QDate hoje(2024, 6, 15);
    const struct {
        const char16_t* texto;
        bool valida;
    } casos[] = {
        {u"  /  /    ", false}, {u"", false},          {u"31/12/1989", false}, {u"01/01/1990", false},
        {u"02/01/1990", true},  {u"14/06/2054", true}, {u"15/06/2054", false}, {u"15/06/2055", false},
        {u"31/02/2020", false}, {u"abc", false},       {u"/01/2020", false},   {u" 10/05/24 ", true},
        {u"1/2/2024", true},    {u"25/12", true},      {u"25.12.2023", false}, {u"10/05/2024 10:00", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DataValida(QString::fromUtf16(c.texto), hoje), c.valida)
            << QString::fromUtf16(c.texto).toStdString();
}

TEST(Verificacoes, ShortDatesAndTimes) {
    const QDate hoje(2024, 6, 15);
    // With today in 2024, '23' reads as 2023 and '80' as 1980, and a missing year takes today's.
    EXPECT_EQ(TextoParaData(u"25/12/23"_qs, hoje), QDate(2023, 12, 25));
    EXPECT_EQ(TextoParaData(u"25/12/80"_qs, hoje), QDate(1980, 12, 25));
    EXPECT_EQ(TextoParaData(u"25/12"_qs, hoje), QDate(2024, 12, 25));
    EXPECT_FALSE(TextoParaData(u"25/12/2023/1"_qs, hoje).isValid());
    EXPECT_EQ(TextoParaDataHora(u"25/12/2023 13:45:10"_qs, hoje),
              QDateTime(QDate(2023, 12, 25), QTime(13, 45, 10)));
    EXPECT_EQ(TextoParaDataHora(u"25/12/2023 7:05"_qs, hoje), QDateTime(QDate(2023, 12, 25), QTime(7, 5)));
    EXPECT_EQ(TextoParaDataHora(u"25/12/2023"_qs, hoje), QDateTime(QDate(2023, 12, 25), QTime(0, 0)));
    EXPECT_FALSE(TextoParaDataHora(u"25/12/2023 25:00"_qs, hoje).isValid());
    EXPECT_FALSE(TextoParaDataHora(u"0"_qs, hoje).isValid());
    // Midnight is written as the date alone, and an invalid value as an empty text.
    EXPECT_EQ(DataHoraParaTexto(QDateTime(QDate(2023, 12, 25), QTime(0, 0))), u"25/12/2023"_qs);
    EXPECT_EQ(DataHoraParaTexto(QDateTime(QDate(2023, 12, 5), QTime(8, 0, 1))), u"05/12/2023 08:00:01"_qs);
    EXPECT_EQ(DataHoraParaTexto(QDateTime()), QString());
}

TEST(Verificacoes, SoLetrasSoNumeros) {
    EXPECT_TRUE(SoLetras(u"abcXYZ"_qs));
    // Text made only of the allowed extras still fails, and accented letters are not letters.
    EXPECT_FALSE(SoLetras(u"   "_qs, u" "_qs));
    EXPECT_FALSE(SoLetras(u"ab1"_qs));
    EXPECT_TRUE(SoLetras(u"ab1"_qs, u"1"_qs));
    EXPECT_FALSE(SoLetras(u"ação"_qs));
    EXPECT_TRUE(SoNumeros(u"0123456789"_qs));
    EXPECT_TRUE(SoNumeros(u"12,5"_qs, u","_qs));
    EXPECT_FALSE(SoNumeros(u"12 "_qs));
    EXPECT_FALSE(SoNumeros(QString()));
}

// A rejected key is set to QChar(0); digits, '-' and the listed control codes pass without being
// allowed, and 0x100 fails even when listed while 'ç' passes once listed.
TEST(Verificacoes, FiltraTecla) {
    const struct {
        char16_t tecla;
        const char16_t* permitidos;
        bool passa;
    } casos[] = {
        {u'0', u"", true},  {u'9', u"", true},         {u'-', u"", true},
        {8, u"", true},     {22, u"", true},           {3, u"", true},
        {13, u"", true},    {27, u"", true},           {u'a', u"", false},
        {u'ç', u"", false}, {u',', u"", false},        {u',', u",", true},
        {u'ç', u"ç", true}, {0x100, u"\u0100", false}, {u' ', u"", false},
    };
    for (const auto& c : casos) {
        QChar tecla(c.tecla);
        FiltraTecla(tecla, QString::fromUtf16(c.permitidos));
        EXPECT_EQ(tecla, c.passa ? QChar(c.tecla) : QChar(0)) << int(c.tecla);
    }
}

TEST(Verificacoes, ValorNaLista) {
    EXPECT_TRUE(ValorNaLista(2, {0, 1, 2}));
    EXPECT_FALSE(ValorNaLista(3, {0, 1, 2}));
    EXPECT_FALSE(ValorNaLista(3, QList<int>{}));
    EXPECT_TRUE(ValorNaLista(-1, QList<int>{-1}));
}

} // namespace
