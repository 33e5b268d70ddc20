/*
 * Reads and writes INI files as lists of lines. LinhasDe decodes the bytes, Localiza finds the
 * section header, the last key line and the key within the first matching section, and Grava edits
 * the line list and rewrites the whole file through QSaveFile. Values are escaped on writing and
 * unescaped on reading so each UTF-16 code unit survives. Each GravaIni call reads the file,
 * changes one line and writes it all back.
 */
#include "config/Ini.h"
#include "common/Win1252.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

// Control characters, DEL and either half of a surrogate pair are escaped.
bool PrecisaEscape(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || c.isSurrogate();
}

QString Escapa(const QString& valor) {
    QString r;
    r.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor[i];
        const bool bordaBranca = c == ' ' && (i == 0 || i == valor.size() - 1); // readers trim these
        if (c == '\\')
            r += QStringLiteral("\\\\");
        else if (PrecisaEscape(c) || bordaBranca)
            r += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar('0'));
        else
            r += c;
    }
    return r;
}

// Reverses Escapa. A backslash that starts no valid escape, including one that ends the text, is
// kept as it is.
QString Desescapa(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\' && i + 1 < texto.size()) {
            if (texto[i + 1] == '\\') {
                r += '\\';
                ++i;
                continue;
            }
            bool ok = false;
            // The four digits are parsed before the 'u' is checked; the 'u' test and the length
            // test below decide whether they are used.
            const uint u = texto.mid(i + 2, 4).toUInt(&ok, 16);
            if (texto[i + 1] == 'u' && ok && i + 5 < texto.size()) {
                r += QChar(char16_t(u));
                i += 5;
                continue;
            }
        }
        r += texto[i];
    }
    return r;
}

// The whole text is decoded first; any UTF-8 error sends all of it to the Windows-1252 decoder, so
// one file is never decoded in a mix of the two.
QStringList LinhasDe(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError()) texto = DeWin1252(bytes);
    QStringList linhas = texto.split('\n');
    // A final line break leaves an empty last element, which is dropped so rewriting does not add
    // blank lines; "\r" is then removed from CRLF lines.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    for (QString& l : linhas)
        if (l.endsWith('\r')) l.chop(1);
    return linhas;
}

QStringList LeLinhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return LinhasDe(f.readAll());
}

// Text after the first ']' is ignored, so "[ Proxy ] x" names the section "Proxy".
bool EhSecao(const QString& linha, QString* nome) {
    const QString t = linha.trimmed();
    if (!t.startsWith('[') || !t.contains(']')) return false;
    *nome = t.mid(1, t.indexOf(']') - 1).trimmed();
    return true;
}

// Only blanks and tabs: other white space (U+00A0, U+0085) is a legitimate scrambled character.
QString TiraBrancos(const QString& s) {
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && (s[ini] == ' ' || s[ini] == '\t'))
        ++ini;
    while (fim > ini && (s[fim - 1] == ' ' || s[fim - 1] == '\t'))
        --fim;
    return s.mid(ini, fim - ini);
}

// The key is everything before the first '=', so the value may contain '='. Lines without '=' and
// comment lines starting with ';' or '#' are not keys.
bool EhChave(const QString& linha, QString* chave, QString* valor) {
    const qsizetype igual = linha.indexOf('=');
    const QString t = linha.trimmed();
    if (igual < 0 || t.startsWith(';') || t.startsWith('#')) return false;
    *chave = linha.left(igual).trimmed();
    *valor = TiraBrancos(linha.mid(igual + 1));
    return true;
}

bool Igual(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Every index is -1 when not found.
struct Posicao {
    int secao = -1;  // header line of the first matching section
    int ultima = -1; // last line that belongs to it (where a new key goes after)
    int chave = -1;  // the key's line
    QString valor;   // the key's raw value
};

// Only the first section whose name matches is searched, and a repeated key within it keeps its
// first occurrence.
Posicao Localiza(const QStringList& linhas, const QString& secao, const QString& chave) {
    Posicao p;
    bool dentro = false;
    for (int i = 0; i < linhas.size(); ++i) {
        QString nome, k, v;
        if (EhSecao(linhas[i], &nome)) {
            // The scan stops at the first header after the matching section.
            if (dentro) break;
            dentro = p.secao < 0 && Igual(nome, secao);
            if (dentro) p.secao = p.ultima = i;
        } else if (dentro && EhChave(linhas[i], &k, &v)) {
            // Only key lines move ultima, so a new key goes right after the last key and before
            // any trailing comment or blank line.
            p.ultima = i;
            if (p.chave < 0 && Igual(k, chave)) {
                p.chave = i;
                p.valor = v;
            }
        }
    }
    return p;
}

// Each line is written as UTF-8 with CRLF; nothing replaces the file unless every byte is written
// and the commit succeeds.
bool GravaLinhas(const QString& arquivo, const QStringList& linhas) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += l.toUtf8() + "\r\n";
    return f.write(bytes) == bytes.size() && f.commit();
}

// Three cases: an existing key line is replaced, taking the casing of `chave`; a missing key in an
// existing section is inserted after its last key; a missing section is appended at the end of the
// file with the key.
bool Grava(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor) {
    QStringList linhas = LeLinhas(arquivo);
    const Posicao p = Localiza(linhas, secao, chave);
    const QString linha = chave + '=' + Escapa(valor);
    if (p.chave >= 0)
        linhas[p.chave] = linha;
    else if (p.secao >= 0)
        linhas.insert(p.ultima + 1, linha);
    else
        linhas << '[' + secao + ']' << linha;
    return GravaLinhas(arquivo, linhas);
}

} // namespace

// Only the path is checked.
bool TestaIni(const QString& arquivo, const QString&, const QString&, bool verificaPasta,
              bool arquivoDeveExistir) {
    if (arquivo.trimmed().isEmpty()) return false;
    const QFileInfo info(arquivo);
    if (arquivoDeveExistir && !info.exists()) return false;
    if (verificaPasta && !info.absoluteDir().exists()) return false;
    return true;
}

bool GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor,
              bool verificaPasta, bool arquivoDeveExistir) {
    return TestaIni(arquivo, secao, chave, verificaPasta, arquivoDeveExistir) &&
           Grava(arquivo, secao, chave, valor);
}

QString LerIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao,
               bool gravaPadrao) {
    if (!TestaIni(arquivo, secao, chave, true, false)) return padrao;
    // A missing file is read as the default and is created only when the default is to be written.
    if (!QFileInfo::exists(arquivo) && !gravaPadrao) return padrao;
    const Posicao p = Localiza(LeLinhas(arquivo), secao, chave);
    const QString resultado = p.chave >= 0 ? Desescapa(p.valor) : padrao;
    // The default is also rewritten when the stored value already equals it.
    if (gravaPadrao && resultado == padrao) Grava(arquivo, secao, chave, padrao);
    return resultado;
}

// The same lookup as LerIni over bytes in memory, with no file access.
QString LerIniDe(const QByteArray& conteudo, const QString& secao, const QString& chave,
                 const QString& padrao) {
    const Posicao p = Localiza(LinhasDe(conteudo), secao, chave);
    return p.chave >= 0 ? Desescapa(p.valor) : padrao;
}
