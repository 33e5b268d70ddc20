#pragma once
// Windows-1252, the encoding of the database, the server replies and the upload files.
#include <QByteArray>
#include <QString>

// Characters with no Windows-1252 form become "?".
QByteArray ParaWin1252(const QString& texto);
QString DeWin1252(const QByteArray& bytes);
