/*
 * Reads Brazilian short dates and date-times into Qt types and writes them back. TextoParaDataHora
 * builds on TextoParaData, and DataHoraParaTexto drops the time at midnight, just as a text
 * without a time is read as midnight.
 */
#include "common/Datas.h"

#include <QStringList>

namespace {

bool LeInteiro(const QString& t, int& n) {
    // One to four ASCII digits only, so no sign, blanks or overflow get through; n is left
    // untouched on failure.
    if (t.isEmpty() || t.size() > 4) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    n = t.toInt();
    return true;
}

} // namespace

QDate TextoParaData(const QString& texto, const QDate& hoje) {
    const QStringList partes = texto.trimmed().split(u'/');
    if (partes.size() < 2 || partes.size() > 3) return {};
    int dia, mes, ano = hoje.year();
    if (!LeInteiro(partes[0].trimmed(), dia) || !LeInteiro(partes[1].trimmed(), mes)) return {};
    if (partes.size() == 3) {
        const QString textoAno = partes[2].trimmed();
        if (!LeInteiro(textoAno, ano)) return {};
        if (textoAno.size() <= 2) {
            // Two-digit years fall within 50 years either side of today.
            const int inicio = hoje.year() - 50;
            // Example with today in 2024: inicio is 1974, so "30" becomes 1930, which is below
            // 1974 and turns into 2030, while "80" stays 1980.
            ano += inicio - inicio % 100;
            if (ano < inicio) ano += 100;
        }
    }
    // QDate is null for impossible days such as 31/02.
    return QDate(ano, mes, dia);
}

QDateTime TextoParaDataHora(const QString& texto, const QDate& hoje) {
    const QString t = texto.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    const QDate data = TextoParaData(blank < 0 ? t : t.left(blank), hoje);
    if (!data.isValid()) return {};
    QTime hora(0, 0);
    if (blank >= 0) {
        const QStringList partes = t.mid(blank + 1).trimmed().split(u':');
        int h, m, s = 0;
        if (partes.size() < 2 || partes.size() > 3 || !LeInteiro(partes[0], h) || !LeInteiro(partes[1], m) ||
            (partes.size() == 3 && !LeInteiro(partes[2], s)))
            return {};
        hora = QTime(h, m, s);
        if (!hora.isValid()) return {};
    }
    return QDateTime(data, hora);
}

QString DataHoraParaTexto(const QDateTime& data) {
    if (!data.isValid()) return {};
    if (data.time() == QTime(0, 0)) return data.date().toString(u"dd/MM/yyyy"_qs);
    return data.toString(u"dd/MM/yyyy HH:mm:ss"_qs);
}
