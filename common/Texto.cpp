/*
 * Text helpers on QString, each working on UTF-16 code units and keeping no state between calls.
 * FormataTexto trims, strips quotes and recases word by word through the local case and
 * capitalising helpers. The other routines handle accents, affixes, padding, booleans, SQL date
 * literals, version order, a reversible exclusive-or scrambling and file extensions.
 */
#include "common/Texto.h"

#include <QStringList>

namespace {

// Trims blanks and control characters (code 32 and below) from both ends.
QString Apara(const QString& t) {
    qsizetype ini = 0, fim = t.size();
    while (ini < fim && t[ini].unicode() <= 32)
        ++ini;
    while (fim > ini && t[fim - 1].unicode() <= 32)
        --fim;
    return t.mid(ini, fim - ini);
}

// Case changes one code unit at a time, so the length never changes ("ß" stays "ß").
QString Maiusculas(QString t) {
    for (QChar& c : t)
        c = c.toUpper();
    return t;
}

QString Minusculas(QString t) {
    for (QChar& c : t)
        c = c.toLower();
    return t;
}

bool EhPalavraDeLigacao(const QString& palavra) {
    static const QStringList ligacoes = {u"das"_qs, u"dos"_qs, u"do"_qs, u"da"_qs, u"e"_qs, u"de"_qs};
    return ligacoes.contains(Minusculas(palavra));
}

QString Capitaliza(const QString& palavra) {
    static const QString romanos = u" I II III IV V VI VII VIII IX X XX XXX XL "_qs;
    static const QString sinais = u"()[]%\"#$&*-/\\,;<>.'"_qs;
    const QString maiuscula = Maiusculas(palavra);
    // A Roman numeral is matched whole against the blank-padded list, so "iv" becomes "IV" while
    // "ivo" falls through to plain capitalising.
    if (romanos.contains(u' ' + maiuscula + u' ')) return maiuscula;
    QString r = palavra;
    // Opening signs are skipped and only the first other character is raised: "(joão" gives
    // "(João".
    for (QChar& c : r) {
        if (!sinais.contains(c)) {
            c = c.toUpper();
            break;
        }
    }
    return r;
}

} // namespace

QString FormataTexto(const QString& texto, int modo, bool abrevia, int tamanhoMax) {
    qsizetype aparados = 0;
    QString t = Apara(texto);
    if (modo >= 10) {
        modo -= 10;
        // Counts the blanks removed from both ends; it is used only to decide the trailing blank
        // below.
        aparados = texto.size() - t.size();
    }
    if (t.isEmpty()) return t;
    if (t.startsWith(u'%')) modo = 0;
    t.remove(u'\'');
    if (modo <= 0 || modo > 4) return t;

    // Everything is lowered first (raised for mode 2), so modes 3 and 4 capitalise from a
    // lower-case base.
    t = modo == 2 ? Maiusculas(t) : Minusculas(t);
    QStringList palavras = t.split(u' ', Qt::SkipEmptyParts);
    if (palavras.isEmpty()) return QString();
    if (modo >= 3) palavras[0] = Capitaliza(palavras[0]);
    // The first word is never abbreviated or tested as a connecting word, and the last word is
    // never abbreviated. For example, mode 4 with abrevia turns "maria clara de souza" into "Maria
    // C. de Souza".
    if (modo == 4 || abrevia) {
        for (qsizetype i = 1; i < palavras.size(); ++i) {
            if (EhPalavraDeLigacao(palavras[i])) continue;
            if (modo == 4) palavras[i] = Capitaliza(palavras[i]);
            if (abrevia && i < palavras.size() - 1 && !palavras[i].contains(u'.'))
                palavras[i] = palavras[i].left(1) + u'.';
        }
    }
    QString r = palavras.join(u' ');
    // Mode + 10 keeps one trailing blank when the input had outer blanks (search words in LIKE).
    if (aparados > 0) r += u' ';
    // The cap includes the trailing blank; tamanhoMax 5 on "Ana Maria" gives "Ana M".
    if (tamanhoMax > 0 && r.size() > tamanhoMax) r.truncate(tamanhoMax);
    return r;
}

QString RemoveAcentos(const QString& texto) {
    static const QString de = u"áàâäãéèêëíìîïóòôöõúùûüçñÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÇÑ\u00B4`~^"_qs;
    static const QString para = u"aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN    "_qs;
    static_assert(sizeof(u"áàâäãéèêëíìîïóòôöõúùûüçñÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÇÑ\u00B4`~^") ==
                  sizeof(u"aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN    "));
    QString r = texto;
    for (QChar& c : r) {
        // Each character found in the first table is swapped for the one at the same index in the
        // second; the static_assert keeps the two tables equal in length.
        const qsizetype i = de.indexOf(c);
        if (i >= 0) c = para[i];
    }
    return r;
}

QString IncluiSufixo(const QString& sufixo, const QString& texto) {
    return texto.endsWith(sufixo, Qt::CaseInsensitive) ? texto : texto + sufixo;
}

QString RetiraSufixo(const QString& sufixo, const QString& texto) {
    return !sufixo.isEmpty() && texto.endsWith(sufixo, Qt::CaseInsensitive) ? texto.chopped(sufixo.size())
                                                                            : texto;
}

QString RetiraPrefixo(const QString& prefixo, const QString& texto) {
    return !prefixo.isEmpty() && texto.startsWith(prefixo, Qt::CaseInsensitive) ? texto.mid(prefixo.size())
                                                                                : texto;
}

QString RetiraTexto(const QString& padrao, const QString& texto) {
    if (padrao.isEmpty()) return texto;
    QString r = texto;
    return r.remove(padrao, Qt::CaseInsensitive);
}

QString CompletaEsquerda(const QString& texto, const QString& preenche, int largura, bool corta) {
    if (texto.size() > largura) return corta ? texto.left(largura) : texto;
    // "7" padded with "0" to 3 gives "007". A fill of several characters is still repeated once
    // per missing character, so the result can exceed the width.
    return preenche.repeated(largura - texto.size()) + texto;
}

QString ZeroEsquerda(qint64 numero, int largura) {
    // The sign stays in front of the zeros ("-05", never "0-5").
    if (numero < 0) return u'-' + CompletaEsquerda(QString::number(numero).mid(1), u"0"_qs, largura - 1);
    return CompletaEsquerda(QString::number(numero), u"0"_qs, largura);
}

QString BoolParaTexto(bool valor, int estilo) {
    static const char16_t* const textos[8][2] = {{u"False", u"True"}, {u"0", u"1"},    {u"Não", u"Sim"},
                                                 {u"N", u"S"},        {u"NO", u"Yes"}, {u"N", u"Y"},
                                                 {u"F", u"V"},        {u"NAO", u"SIM"}};
    if (estilo < 0 || estilo > 7) estilo = 0;
    return QString::fromUtf16(textos[estilo][valor ? 1 : 0]);
}

bool TextoParaBool(const QString& texto) {
    static const QStringList verdadeiros = {u"TRUE"_qs, u"1"_qs,   u"SIM"_qs, u"SIN"_qs, u"T"_qs,
                                            u"S"_qs,    u"YES"_qs, u"Y"_qs,   u"V"_qs};
    // Only case is ignored, not blanks: " sim" is false.
    return verdadeiros.contains(Maiusculas(texto));
}

QString DataSQL(bool permiteNulo, const QDate& data) {
    if (!data.isValid() && permiteNulo) return u" NULL "_qs;
    // The zero date of the original date type is 30/12/1899.
    const QDate d = data.isValid() ? data : QDate(1899, 12, 30);
    QString texto = d.toString(u"dd.MM.yyyy"_qs);
    return u'\'' + texto.replace(u'\'', u"''"_qs) + u'\'';
}

QString DataSQL(bool permiteNulo, const QDateTime& data) {
    return DataSQL(permiteNulo, data.isValid() ? data.date() : QDate());
}

bool VersaoMenor(const QString& a, const QString& b) {
    const auto numero = [](const QString& versao) -> qint64 {
        QString digitos;
        // Each dot-separated part is left-padded to six digits, so "2.0.21" reads as 2000000000021
        // and "2.0.9" as 2000000000009, which compares lower.
        for (const QString& parte : versao.split(u'.'))
            digitos += CompletaEsquerda(parte, u"0"_qs, 6);
        // More than three parts (over 18 digits) does not read as a number.
        if (digitos.size() > 18) return 0;
        for (QChar c : digitos)
            if (c < u'0' || c > u'9') return 0;
        bool ok = false;
        const qint64 n = digitos.toLongLong(&ok);
        return ok ? n : 0;
    };
    return numero(a) < numero(b);
}

namespace {
// Chosen so that the key string as a whole flips only bit 7 of each code: printable ASCII
// scrambles to printable Latin-1 (0xA0..0xFF) and survives any Windows-1252 file.
constexpr char16_t PrefixoEmbaralha[] = u"Quorvex Sistemas";

// The exclusive-or of all code units up to the terminator, usable at compile time by the
// static_assert below.
constexpr char16_t OuExclusivo(const char16_t* s) {
    char16_t k = 0;
    while (*s)
        k ^= *s++;
    return k;
}
static_assert((OuExclusivo(PrefixoEmbaralha) ^ OuExclusivo(ChaveEmbaralha)) == 0x80);
} // namespace

QString EmbaralhaTexto(const QString& texto, const QString& chave) {
    // Applying each key character in turn equals applying their exclusive-or once.
    char16_t k = OuExclusivo(PrefixoEmbaralha);
    // An empty key is replaced by the default key text.
    for (QChar c : chave.isEmpty() ? QString::fromUtf16(ChaveEmbaralha) : chave)
        k ^= c.unicode();
    QString r = texto;
    for (QChar& c : r)
        c = QChar(char16_t(c.unicode() ^ k));
    return r;
}

QString NomeSemExtensao(const QString& arquivo) {
    const qsizetype ponto = arquivo.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder name, so the text comes back unchanged.
    if (ponto < 0 || ponto < arquivo.lastIndexOf(u'/')) return arquivo;
    // "dados.csv" gives "dados".
    return RetiraTexto(arquivo.mid(ponto), arquivo);
}
