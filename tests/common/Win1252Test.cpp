/*
 * Checks the Windows-1252 conversions against Qt's system codec for all 256 bytes, a
 * one-byte-per-character round trip of accented and typographic text, and '?' for characters with
 * no byte.
 */
#include "common/Win1252.h"

#include "tests/common/ImprimeQt.h"
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

TEST(Win1252, AgreesWithTheSystemCodecForEveryByte) {
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    QStringDecoder sistema("windows-1252");
    ASSERT_TRUE(sistema.isValid());
    const QString texto = DeWin1252(todos);
    EXPECT_EQ(texto, sistema.decode(todos));
    EXPECT_EQ(ParaWin1252(texto), todos);
}

TEST(Win1252, RoundTripOfAccentedText) {
    const QString texto = u"Ação É ü Ñ ç € Œ ‰ ™ “aspas” – R$ 1.234,56"_qs;
    const QByteArray bytes = ParaWin1252(texto);
    EXPECT_EQ(bytes.size(), texto.size());
    EXPECT_EQ(bytes.left(4), QByteArray("A\xe7\xe3o"));
    EXPECT_EQ(DeWin1252(bytes), texto);
}

TEST(Win1252, CharactersWithoutAFormBecomeQuestionMarks) {
    // The surrogate pair yields a single '?', not one per UTF-16 unit.
    EXPECT_EQ(ParaWin1252(u"a\u4E2Db\U0001F600c\u0080d\u0100"_qs), QByteArray("a?b?c?d?"));
    // A lone surrogate becomes '?' as well.
    EXPECT_EQ(ParaWin1252(QString(QChar(0xD800)) + u"x"_qs), QByteArray("?x"));
    EXPECT_EQ(ParaWin1252(QString()), QByteArray());
}

} // namespace
