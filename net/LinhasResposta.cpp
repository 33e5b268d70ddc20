/*
 * Turns a "<#>"-joined reply into lines and reads the server's version pair from them.
 */
#include "net/LinhasResposta.h"

#include <QRegularExpression>

QString TrocaSeparadores(const QString& resposta) {
    return QString(resposta).replace(QStringLiteral("<#>"), QStringLiteral("\r\n"));
}

QStringList SeparaLinhas(const QString& texto) {
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    // split always yields at least one element, so last() is valid. For 'a\r\nb\r\n' the one
    // trailing empty element is dropped, giving two lines; an empty text ends with no lines.
    if (linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

bool LeVersoesServidor(const QString& resposta, QString& versaoMin, QString& versaoDown) {
    const QStringList linhas = SeparaLinhas(TrocaSeparadores(resposta));
    if (linhas.size() > 0) versaoMin = linhas[0].trimmed();
    if (linhas.size() > 1) versaoDown = linhas[1].trimmed();
    return linhas.size() == 2;
}
