#pragma once
// The Brazilian date and number formats of the whole process.

// Makes pt_BR the default locale: dates dd/MM/yyyy, times HH:mm / HH:mm:ss, decimal ",",
// thousands ".". Everything that formats through QLocale() relies on it.
void DefineFormatosProcesso();

inline constexpr char FormatoDataCurta[] = "dd/MM/yyyy";
inline constexpr char FormatoDataLonga[] = "dddd, d' de 'MMMM' de 'yyyy' ";
inline constexpr char FormatoHoraCurta[] = "HH:mm";
inline constexpr char FormatoHoraLonga[] = "HH:mm:ss";
