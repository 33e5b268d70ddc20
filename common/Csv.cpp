/*
 * Produces semicolon-separated CSV for spreadsheets. CampoCsv escapes one field, NumeroCsv turns a
 * Currency into a comma-decimal number, DocumentoCsv joins rows into one UTF-8 document with CRLF
 * line ends, and GravaArquivoCsv writes the bytes through QSaveFile.
 */
#include "common/Csv.h"
#include <QSaveFile>

QString CampoCsv(const QString& texto) {
    QString t = texto;
    // A leading = + - or @ gets an apostrophe, so "-5" is written as "'-5" and read as text, not
    // as a formula.
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front())) t.prepend(u'\'');
    // A field holding the separator, a quote or a line break is quoted with its inner quotes
    // doubled, so a"b becomes "a""b".
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r'))
        t = u'"' + t.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return t;
}

QString NumeroCsv(Currency valor, int casas) {
    const qint64 decimos4 = valor.Raw();
    // Four decimal places held; shown rounded half away from zero to `casas`.
    qint64 escala = 1;
    for (int i = casas; i < 4; ++i)
        escala *= 10;
    const bool negativo = decimos4 < 0;
    qint64 v = negativo ? -decimos4 : decimos4;
    // Raw 12345 with two places gives scale 100 and (12345 + 50) / 100 = 123, printed as "1,23".
    v = (v + escala / 2) / escala;
    qint64 divisor = 1;
    for (int i = 0; i < casas; ++i)
        divisor *= 10;
    QString t = QString::number(v / divisor);
    if (casas > 0) t += u',' + QString::number(v % divisor).rightJustified(casas, u'0');
    // The sign appears only when the rounded value is non-zero: raw -40 with two places prints
    // "0,00".
    return negativo && v ? u'-' + t : t;
}

QByteArray DocumentoCsv(const QList<QStringList>& linhas) {
    // A UTF-8 byte-order mark.
    QByteArray r("\xEF\xBB\xBF");
    for (const QStringList& l : linhas) {
        QStringList campos;
        for (const QString& c : l)
            campos << CampoCsv(c);
        r += campos.join(u';').toUtf8() + "\r\n";
    }
    return r;
}

bool GravaArquivoCsv(const QString& arquivo, const QByteArray& conteudo, QString& erro) {
    QSaveFile f(arquivo);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any earlier
    // file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
        erro = f.errorString();
        return false;
    }
    return true;
}
