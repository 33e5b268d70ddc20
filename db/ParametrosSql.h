#pragma once
// Statements are written with :NAME parameters; the engine takes "?" markers by position.
#include <QString>
#include <QStringList>

struct SqlPosicional {
    QString texto;     // the statement with every :NAME replaced by "?"
    QStringList nomes; // the name at each position, upper case; a name may repeat
};

// Leaves string literals, quoted identifiers and comments untouched.
SqlPosicional ConverteParametros(const QString& sql);

// The index just past the string literal, quoted identifier or comment that starts at i,
// or i itself when none starts there.
qsizetype FimDoTrecho(const QString& sql, qsizetype i);
