/*
 * Only CR LF pairs become blanks; a lone CR or LF passes through unchanged.
 */
#include "net/FormatarTxt.h"

#include "common/Texto.h"

QString FormatarTxt(const QString& Linha) {
    QString t = Linha;
    t.remove(u'"');
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return RemoveAcentos(t);
}
