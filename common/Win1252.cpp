#include "common/Win1252.h"

#include <array>

// Qt's encoder writes SUB (0x1A) for characters that Windows-1252 lacks, where the system
// writes "?", so the table is kept here. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no
// character and map to the control codes of the same value, as Windows does.
namespace {

constexpr std::array<char16_t, 32> Faixa80 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteDe(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < Faixa80.size(); ++i)
        if (Faixa80[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray ParaWin1252(const QString& texto) {
    QByteArray r(texto.size(), Qt::Uninitialized);
    char* d = r.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A surrogate pair is one character outside the code page: one "?".
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
        d[n++] = ByteDe(c.isSurrogate() ? 0xFFFD : c.unicode());
    }
    r.truncate(n);
    return r;
}

QString DeWin1252(const QByteArray& bytes) {
    QString r(bytes.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? Faixa80[b - 0x80] : char16_t(b));
    }
    return r;
}
