#pragma once
// Creates the local database file from the schema: the set-up's job, never the program's.
#include <QString>
#include <QStringList>

struct OpcoesCriaBanco {
    QString biblioteca; // client library; empty = the system's
    QString usuario = QStringLiteral("SUPS");
    // Off only for throw-away copies (test templates): every commit then skips the disk sync.
    bool escritaForcada = true;
};

// The statements of a script, split at the terminator; "SET TERM" changes it, as in isql.
QStringList ComandosDoEsquema(const QString& script);

// A new database at `arquivo` (default character set WIN1252, dialect 3) with the statements
// run one by one. false and *erro (naming the failed statement) when anything fails; a file
// already there is an error and stays untouched.
bool CriaBanco(const QString& arquivo, const QString& script, const OpcoesCriaBanco& opcoes, QString* erro);
