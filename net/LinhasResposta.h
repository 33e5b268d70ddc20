#pragma once
// Replies whose lines are joined by "<#>".
#include <QString>
#include <QStringList>

// Every "<#>" as a CR LF pair.
QString TrocaSeparadores(const QString& resposta);
// Lines as a string list takes them: CR LF, LF and CR each end a line, and a final break adds no
// empty line (an empty text has none).
QStringList SeparaLinhas(const QString& texto);

// The version reply: its first line the minimum version this server serves, its second the one
// the self-update installs, each trimmed and kept as far as the reply has them. true only for a
// reply of exactly these two lines.
bool LeVersoesServidor(const QString& resposta, QString& versaoMin, QString& versaoDown);
