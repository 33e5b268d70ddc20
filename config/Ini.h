#pragma once
// Small INI files: sections and keys compared without regard to case, new keys appended in the
// order they are written. The file is UTF-8; "\\" and "\uXXXX" escapes keep every UTF-16 code unit
// of a value (control characters, lone surrogates, outer blanks) so scrambled values round-trip.
// A file that is not valid UTF-8 is read as Windows-1252, the encoding of INI files made on Windows.
#include <QString>

// false for a blank path, a missing file that must exist, or a missing folder that is checked.
bool TestaIni(const QString& arquivo, const QString& secao, const QString& chave, bool verificaPasta,
              bool arquivoDeveExistir);
// Writes one value (the file is created when missing); false on any failure, silently.
bool GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor,
              bool verificaPasta, bool arquivoDeveExistir);
// The value, or `padrao` when missing; with `gravaPadrao` a result equal to the default is written.
QString LerIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao,
               bool gravaPadrao);
// The value in an INI file's bytes held in memory, or `padrao` when missing.
QString LerIniDe(const QByteArray& conteudo, const QString& secao, const QString& chave,
                 const QString& padrao);
