#pragma once
// Text shaping used when building SQL, export files and server requests.
// Every routine returns a new text; a character is one UTF-16 code unit.
#include <QDate>
#include <QDateTime>
#include <QString>

// Trims, drops single quotes and, by mode, changes case word by word:
// 0 (or above 4) as is, 1 lower, 2 upper, 3 first word capitalised, 4 title case
// (connecting words stay lower, Roman numerals upper). Mode + 10 keeps one trailing blank
// when the input had outer blanks. A text that begins with "%" is only trimmed.
QString FormataTexto(const QString& texto, int modo, bool abrevia = false, int tamanhoMax = 0);
// Accented letters to plain ones and lone accent marks to blanks; the length never changes.
QString RemoveAcentos(const QString& texto);

// Case-insensitive suffix/prefix handling.
QString IncluiSufixo(const QString& sufixo, const QString& texto);
QString RetiraSufixo(const QString& sufixo, const QString& texto);
QString RetiraPrefixo(const QString& prefixo, const QString& texto);
// Every occurrence of the pattern removed, case-insensitive.
QString RetiraTexto(const QString& padrao, const QString& texto);
// The fill put in front once per missing character; a longer text is cut only when asked.
QString CompletaEsquerda(const QString& texto, const QString& preenche, int largura, bool corta = false);
QString ZeroEsquerda(qint64 numero, int largura);

// Styles 0..7: "False"/"True", "0"/"1", "Não"/"Sim", "N"/"S", "NO"/"Yes", "N"/"Y", "F"/"V", "NAO"/"SIM".
QString BoolParaTexto(bool valor, int estilo = 0);
bool TextoParaBool(const QString& texto);

// 'dd.MM.yyyy' as an SQL literal; " NULL " for a null date when permiteNulo is set.
QString DataSQL(bool permiteNulo, const QDate& data);
QString DataSQL(bool permiteNulo, const QDateTime& data);

// true when version a ("2.0.21") is lower than b.
bool VersaoMenor(const QString& a, const QString& b);

// The one key text every caller passes to EmbaralhaTexto.
inline constexpr char16_t ChaveEmbaralha[] = u"\u00D5";
// Scrambles and unscrambles (the routine is its own inverse); the length never changes.
QString EmbaralhaTexto(const QString& texto, const QString& chave = QString::fromUtf16(ChaveEmbaralha));

// The name with every occurrence of its extension (last dot onwards) removed, case-insensitive.
QString NomeSemExtensao(const QString& arquivo);
