#include "net/QuotedPrintable.h"

QByteArray CodificaQuotedPrintable(const QByteArray& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray r;
    r.reserve(bytes.size() + bytes.size() / 4);
    int coluna = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool ultimo = i + 1 == bytes.size();
        // A blank at the very end would be lost by a decoder that trims trailing white space.
        const bool literal = (c >= 33 && c <= 126 && c != '=') || (c == ' ' && !ultimo);
        const int largura = literal ? 1 : 3;
        if (coluna + largura > 75) {
            r.append("=\r\n");
            coluna = 0;
        }
        if (literal) {
            r.append(static_cast<char>(c));
        } else {
            r.append('=');
            r.append(hex[c >> 4]);
            r.append(hex[c & 15]);
        }
        coluna += largura;
    }
    return r;
}
