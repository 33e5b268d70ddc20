#pragma once
#include <QString>

// A value made fit for the pipe-delimited upload files: no double quotes, each CR LF pair one
// blank, accents removed.
QString FormatarTxt(const QString& Linha);
