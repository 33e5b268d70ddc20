/*
 * Filters a JSON array of records by change date without parsing it into objects. A single
 * character scan tracks bracket depth and whether it is inside a string, and marks where each
 * object directly inside the top array begins and ends. An object whose DTALTERACAO date is on or
 * after the cut-off, or is missing or unreadable, is copied verbatim into the output, so spacing,
 * member order and escapes are kept. Text that does not start as an array, or whose brackets do
 * not balance, comes back unchanged.
 */
#include "tools/distribuidor/AlteradosDesde.h"

#include <QStringView>

namespace {

const QString Membro = QStringLiteral("\"DTALTERACAO\"");

// The date of the record's change; null when the record has none.
QDate DataAlteracao(QStringView registro) {
    // The first occurrence of the quoted name counts, even if it sits inside a nested object.
    const qsizetype i = registro.indexOf(Membro);
    if (i < 0) return {};
    qsizetype j = i + Membro.size();
    while (j < registro.size() && (registro[j].isSpace() || registro[j] == u':'))
        ++j;
    if (j >= registro.size() || registro[j] != u'"') return {};
    // Only the ten characters of the date part are parsed, so the time of day is ignored and a
    // record changed at any hour of the cut-off day is kept.
    return QDate::fromString(registro.mid(j + 1, 10).toString(), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString AlteradosDesde(const QString& json, QDate desde) {
    // Leading whitespace is allowed before the '['.
    if (!json.trimmed().startsWith(u'[')) return json; // an error text the table stands for
    QString saida = QStringLiteral("[");
    int profundidade = 0;
    bool emTexto = false, escape = false;
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QChar c = json[i];
        if (emTexto) {
            if (escape)
                escape = false;
            else if (c == u'\\')
                escape = true;
            else if (c == u'"')
                emTexto = false;
            continue;
        }
        if (c == u'"') {
            emTexto = true;
        } else if (c == u'[' || c == u'{') {
            // An opening '{' seen at depth 1, before the increment, is an object sitting directly
            // in the top array.
            if (profundidade == 1 && c == u'{') inicio = i;
            // An object or any other opener at the top level means the text is not an array, so it
            // is returned unchanged.
            if (profundidade == 0 && c != u'[') return json;
            ++profundidade;
        } else if (c == u']' || c == u'}') {
            --profundidade;
            if (profundidade == 1 && c == u'}' && inicio >= 0) {
                const QStringView registro = QStringView(json).mid(inicio, i + 1 - inicio);
                const QDate data = DataAlteracao(registro);
                // An invalid date, which also covers a missing member, keeps the record.
                if (!data.isValid() || data >= desde) {
                    // `saida` starts as "[", so a length above 1 means a record is already in and
                    // a comma is needed between records.
                    if (saida.size() > 1) saida += u',';
                    saida += registro;
                }
                inicio = -1;
            }
            if (profundidade < 0) return json;
        }
    }
    // Text that ends with brackets still open is returned as it came.
    return profundidade == 0 ? saida + u']' : json;
}
