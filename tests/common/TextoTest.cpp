/*
 * Table-driven checks of the text helpers: most tests loop over input and expected-output pairs,
 * streaming the input so a failing row can be told apart. Cases cover case formatting, accent
 * removal, affixes, padding, booleans, SQL dates, version order, a self-inverse scrambler and
 * extension removal.
 */
#include "common/Texto.h"

#include "tests/common/ImprimeQt.h"

#include <gtest/gtest.h>

namespace {

struct CasoFormata {
    QString entrada;
    int modo;
    bool abrevia;
    int tamanhoMax;
    QString esperado;
};

// Per the rows, mode 1 lowers, 2 uppers, 3 capitalizes only the first letter, and 4 capitalizes
// each word except da, de, do, turns 'ii' and 'x' upper but 'xv' into 'Xv', and with abrevia
// shortens middle names to 'C.'; tamanhoMax 6 keeps six characters, and blank input gives a null
// QString.
TEST(Texto, FormataTexto) {
    const CasoFormata casos[] = {
        {u"  JOÃO   da  silva ii  "_qs, 4, false, 0, u"João da Silva II"_qs},
        {u"DO ESTADO DE sao paulo"_qs, 4, false, 0, u"Do Estado de Sao Paulo"_qs},
        {u"(joão) 'maria"_qs, 4, false, 0, u"(João) Maria"_qs},
        {u"  %joão   'x' "_qs, 4, false, 0, u"%joão   x"_qs},
        {u" Ab  c "_qs, 0, false, 2, u"Ab  c"_qs},
        {u" dipirona "_qs, 14, false, 0, u"Dipirona "_qs},
        {u"dipirona"_qs, 14, false, 0, u"Dipirona"_qs},
        {u"   "_qs, 14, false, 0, QString()},
        {u"  abc   Def "_qs, 2, false, 0, u"ABC DEF"_qs},
        {u"ABC  Def"_qs, 1, false, 0, u"abc def"_qs},
        {u"JOÃO DA SILVA"_qs, 3, false, 0, u"João da silva"_qs},
        {u"joão da silva"_qs, 4, false, 6, u"João d"_qs},
        {u"joão carlos da silva"_qs, 4, true, 0, u"João C. da Silva"_qs},
        {u"pedro ii x xv"_qs, 4, false, 0, u"Pedro II X Xv"_qs},
        {u"straße"_qs, 2, false, 0, u"STRAßE"_qs},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataTexto(c.entrada, c.modo, c.abrevia, c.tamanhoMax), c.esperado)
            << c.entrada.toStdString() << " mode " << c.modo;
}

// Each accented letter maps to one base letter and a lone accent mark to a space, so result
// positions match the input; unmapped characters pass through.
TEST(Texto, RemoveAcentosKeepsTheLength) {
    const std::pair<QString, QString> casos[] = {
        {u"Ação"_qs, u"Acao"_qs},
        {u"ÁÀÂÄÃ éèêë ÍÌÎÏ óòôöõ ÚÙÛÜ çñÇÑ"_qs, u"AAAAA eeee IIII ooooo UUUU cnCN"_qs},
        {u"a\u00B4b`c~d^e"_qs, u"a b c d e"_qs},
        {u"ÿ€ß"_qs, u"ÿ€ß"_qs},
    };
    for (const auto& [entrada, esperado] : casos) {
        EXPECT_EQ(RemoveAcentos(entrada), esperado);
        EXPECT_EQ(RemoveAcentos(entrada).size(), entrada.size());
    }
}

// Affixes match in any case and only when present; a suffix already there is kept in the text's
// own case, and an empty pattern changes nothing.
TEST(Texto, AffixesIgnoreCase) {
    EXPECT_EQ(IncluiSufixo(u"/"_qs, u"/tmp/"_qs), u"/tmp/"_qs);
    EXPECT_EQ(IncluiSufixo(u"/"_qs, u"/tmp"_qs), u"/tmp/"_qs);
    EXPECT_EQ(IncluiSufixo(u".TXT"_qs, u"a.txt"_qs), u"a.txt"_qs);
    EXPECT_EQ(RetiraSufixo(u".TXT"_qs, u"a.txt"_qs), u"a"_qs);
    EXPECT_EQ(RetiraSufixo(u".zip"_qs, u"a.txt"_qs), u"a.txt"_qs);
    EXPECT_EQ(RetiraPrefixo(u"http://"_qs, u"HTTP://x.com"_qs), u"x.com"_qs);
    EXPECT_EQ(RetiraPrefixo(u"http://"_qs, u"x.com"_qs), u"x.com"_qs);
    EXPECT_EQ(RetiraTexto(u"ab"_qs, u"xABxabx"_qs), u"xxx"_qs);
    EXPECT_EQ(RetiraTexto(QString(), u"abc"_qs), u"abc"_qs);
}

// One filler copy is added per missing character: '7' to width 3 with 'ab' gets 3 - 1 = 2 copies,
// 'abab7'; a longer text is kept whole unless the last argument cuts it to the width from the
// left.
TEST(Texto, LeftFill) {
    EXPECT_EQ(CompletaEsquerda(u"7"_qs, u"0"_qs, 6), u"000007"_qs);
    EXPECT_EQ(CompletaEsquerda(u"1234567"_qs, u"0"_qs, 6), u"1234567"_qs);
    EXPECT_EQ(CompletaEsquerda(u"1234567"_qs, u"0"_qs, 6, true), u"123456"_qs);
    EXPECT_EQ(CompletaEsquerda(u"7"_qs, u"ab"_qs, 3), u"abab7"_qs);
    EXPECT_EQ(ZeroEsquerda(5, 3), u"005"_qs);
    EXPECT_EQ(ZeroEsquerda(123456, 6), u"123456"_qs);
    // The minus sign counts toward the width.
    EXPECT_EQ(ZeroEsquerda(-5, 3), u"-05"_qs);
}

TEST(Texto, Booleans) {
    const char16_t* falsos[] = {u"False", u"0", u"Não", u"N", u"NO", u"N", u"F", u"NAO", u"False"};
    const char16_t* verdadeiros[] = {u"True", u"1", u"Sim", u"S", u"Yes", u"Y", u"V", u"SIM", u"True"};
    // estilo indexes both arrays, so the bound must match their nine entries.
    for (int estilo = 0; estilo <= 8; ++estilo) {
        EXPECT_EQ(BoolParaTexto(false, estilo), QString::fromUtf16(falsos[estilo])) << estilo;
        EXPECT_EQ(BoolParaTexto(true, estilo), QString::fromUtf16(verdadeiros[estilo])) << estilo;
        EXPECT_TRUE(TextoParaBool(BoolParaTexto(true, estilo))) << estilo;
    }
    for (const char16_t* t : {u"true", u"1", u"sim", u"Sin", u"t", u"s", u"yes", u"y", u"v"})
        EXPECT_TRUE(TextoParaBool(QString::fromUtf16(t)));
    // A leading space is not trimmed, so ' S' is false.
    for (const char16_t* t : {u"", u" S", u"no", u"0", u"verdadeiro", u"Não"})
        EXPECT_FALSE(TextoParaBool(QString::fromUtf16(t)));
}

// Only with the first argument true does an invalid date become ' NULL '; otherwise it is
// 30.12.1899, and any time part is dropped.
TEST(Texto, DataSQL) {
    EXPECT_EQ(DataSQL(true, QDate()), u" NULL "_qs);
    EXPECT_EQ(DataSQL(true, QDate(2023, 12, 25)), u"'25.12.2023'"_qs);
    EXPECT_EQ(DataSQL(false, QDate(2023, 1, 5)), u"'05.01.2023'"_qs);
    EXPECT_EQ(DataSQL(false, QDate()), u"'30.12.1899'"_qs);
    EXPECT_EQ(DataSQL(true, QDateTime(QDate(2023, 12, 25), QTime(23, 59))), u"'25.12.2023'"_qs);
    EXPECT_EQ(DataSQL(true, QDateTime()), u" NULL "_qs);
}

// Parts compare as numbers, so 2.0.9 is below 2.0.10 and 10.0.0 is not below 9.99.999.
TEST(Texto, VersaoMenor) {
    const struct {
        const char16_t *a, *b;
        bool menor;
    } casos[] = {
        {u"2.0.21", u"2.0.22", true},    {u"2.0.21", u"2.0.21", false}, {u"2.0.9", u"2.0.10", true},
        {u"2.0.21", u"2.1", false},      {u"2.1", u"2.0.21", true},     {u"2.0.22", u"2.0.21", false},
        {u"", u"2.0.21", true},          {u"2.0.x", u"1.0.0", true},    {u"1.0.0.1", u"1.0.0", true},
        {u"10.0.0", u"9.99.999", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VersaoMenor(QString::fromUtf16(c.a), QString::fromUtf16(c.b)), c.menor)
            << QString::fromUtf16(c.a).toStdString() << " < " << QString::fromUtf16(c.b).toStdString();
}

TEST(Texto, EmbaralhaTextoIsItsOwnInverse) {
    const QString chave = QString::fromUtf16(ChaveEmbaralha);
    // The last sample holds a surrogate pair, so length is compared in UTF-16 units.
    for (const QString& t : {u"SENHA123"_qs, u"ação ~!@#$%^&*()_+ \t\r\n"_qs, u"\u4E2D\U0001F600"_qs}) {
        const QString embaralhado = EmbaralhaTexto(t, chave);
        EXPECT_EQ(embaralhado.size(), t.size());
        EXPECT_NE(embaralhado, t);
        EXPECT_EQ(EmbaralhaTexto(embaralhado, chave), t);
        // An empty key stands for the default one.
        EXPECT_EQ(EmbaralhaTexto(t, QString()), embaralhado);
        EXPECT_NE(EmbaralhaTexto(t, u"x"_qs), embaralhado);
    }
    EXPECT_EQ(EmbaralhaTexto(QString(), chave), QString());
    // Printable ASCII stays printable Latin-1, so scrambled passwords survive a Windows-1252 file.
    QString ascii;
    // All 95 printable ASCII characters, 0x20 to 0x7E.
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    for (QChar c : EmbaralhaTexto(ascii, chave))
        EXPECT_TRUE(c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
}

// Everything from the first dot of the last path component on is removed, in any case, so
// 'a.txt.TXT' gives 'a'.
TEST(Texto, NomeSemExtensao) {
    EXPECT_EQ(NomeSemExtensao(u"Foto.JPG"_qs), u"Foto"_qs);
    EXPECT_EQ(NomeSemExtensao(u"a.txt.TXT"_qs), u"a"_qs);
    EXPECT_EQ(NomeSemExtensao(u"sem"_qs), u"sem"_qs);
    EXPECT_EQ(NomeSemExtensao(u"pasta.v2/arquivo"_qs), u"pasta.v2/arquivo"_qs);
    EXPECT_EQ(NomeSemExtensao(u"/tmp/x/PED_E1.ZIP"_qs), u"/tmp/x/PED_E1"_qs);
}

} // namespace
