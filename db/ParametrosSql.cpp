/*
 * Turns statements written with :NAME parameters into the engine's positional "?" form. Both scans
 * walk the text with FimDoTrecho, which lets them copy or skip string literals, quoted identifiers
 * and comments whole, so a colon inside them is never taken for a parameter. FimDosParametros
 * first sets how far into the statement markers may be replaced. ConverteParametros then rewrites
 * each :NAME before that limit and records the names in order.
 */
#include "db/ParametrosSql.h"
#include <QRegularExpression>

namespace {

bool LetraDeNome(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

// An unclosed literal or comment runs to the end of the text, so the caller's loop stops there.
// For 'it''s' the first call ends just after "it'". The next call, at the second quote of the
// pair, starts a new stretch ending after "s'", so the whole literal is still copied verbatim.
qsizetype FimDoTrecho(const QString& s, qsizetype i) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        // Doubled quotes inside are part of the text and simply restart the scan.
        qsizetype j = s.indexOf(c, i + 1);
        return j < 0 ? s.size() : j + 1;
    }
    if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
        qsizetype j = s.indexOf(u'\n', i);
        return j < 0 ? s.size() : j + 1;
    }
    if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
        qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
        return j < 0 ? s.size() : j + 2;
    }
    return i;
}

namespace {

// Where parameters end: PSQL bodies use ":name" for their own variables. DDL has no
// parameters; an EXECUTE BLOCK has them only in its header, before the first AS.
qsizetype FimDosParametros(const QString& sql) {
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|RECREATE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bloco(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // DDL gets limit 0, so no colon in a procedure or trigger body is ever replaced.
    if (ddl.match(sql).hasMatch()) return 0;
    if (!bloco.match(sql).hasMatch()) return sql.size();
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype fim = FimDoTrecho(sql, i);
        if (fim != i) {
            i = fim;
            continue;
        }
        // AS must stand alone as a word. In "EXECUTE BLOCK (X INT = :X) AS DECLARE Y INT; BEGIN Y
        // = :X; END" only the first :X becomes "?", and names such as ALIAS or AS_OF do not end
        // the header.
        if (QStringView(sql).mid(i, 2).compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0 &&
            (i == 0 || !LetraDeNome(sql[i - 1])) && (i + 2 >= sql.size() || !LetraDeNome(sql[i + 2])))
            return i;
        ++i;
    }
    return sql.size();
}

} // namespace

SqlPosicional ConverteParametros(const QString& sql) {
    SqlPosicional r;
    r.texto.reserve(sql.size());
    const qsizetype limite = FimDosParametros(sql);
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype fim = FimDoTrecho(sql, i);
        if (fim != i) {
            r.texto += QStringView(sql).mid(i, fim - i);
            i = fim;
            continue;
        }
        // A colon not followed by a name character, as in "a : b", is copied as it stands. Names
        // are stored upper case, so :cod and :COD ask for the same value.
        if (i < limite && sql[i] == u':' && i + 1 < sql.size() && LetraDeNome(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < sql.size() && LetraDeNome(sql[j]))
                ++j;
            r.nomes << sql.mid(i + 1, j - i - 1).toUpper();
            r.texto += u'?';
            i = j;
            continue;
        }
        r.texto += sql[i++];
    }
    return r;
}
