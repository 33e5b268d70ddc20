#pragma once
// CSV files for spreadsheets and the pharmacy's stock system: ";" separated, UTF-8 with a BOM
// (so that a spreadsheet takes the accents without asking), CRLF line ends.
#include "common/Currency.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

// One field: in double quotes when it holds the separator, a quote or a line break. A text
// that a spreadsheet would run as a formula (=, +, -, @ first) gets a leading apostrophe.
QString CampoCsv(const QString& texto);
// A number field with the decimal comma and no thousands separator.
QString NumeroCsv(Currency valor, int casas);

QByteArray DocumentoCsv(const QList<QStringList>& linhas);
// Writes the whole file or nothing; false with the reason.
bool GravaArquivoCsv(const QString& arquivo, const QByteArray& conteudo, QString& erro);
