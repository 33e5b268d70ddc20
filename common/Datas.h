#pragma once
// Dates as the process's Brazilian formats write them: short date "dd/MM/yyyy", long time
// "HH:mm:ss". A null QDate/QDateTime is the "zero" date.
#include <QDate>
#include <QDateTime>
#include <QString>

// Reads "d/M/yyyy", "d/M/yy" (two-digit years within 50 years of today) or "d/M" (this year).
// Null for anything else.
QDate TextoParaData(const QString& texto, const QDate& hoje = QDate::currentDate());
// A short date optionally followed by a blank and "H:m[:s]". Null for anything else.
QDateTime TextoParaDataHora(const QString& texto, const QDate& hoje = QDate::currentDate());
// "dd/MM/yyyy HH:mm:ss", the time left out at exactly midnight; empty for the zero date.
QString DataHoraParaTexto(const QDateTime& data);
