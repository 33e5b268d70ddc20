#include "net/LinhasResposta.h"

#include <QRegularExpression>

QString TrocaSeparadores(const QString& resposta) {
    return QString(resposta).replace(QStringLiteral("<#>"), QStringLiteral("\r\n"));
}

QStringList SeparaLinhas(const QString& texto) {
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    if (linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}
