/*
 * Decides whether a filter text may be added to the product query, and wraps it in parentheses.
 * Separa splits the text into words, quoted texts, numbers and symbols, and refuses any other
 * character or form. Analisador then parses the symbols by recursive descent. The text must be a
 * leading AND followed by one condition built from OR, AND, NOT, parentheses and predicates on
 * PRODUTOS columns and literals. FiltroProdAceito joins the two steps, and
 * FiltroProdEntreParenteses expects a text that FiltroProdAceito has accepted.
 */
#include "ordering/FiltroServidor.h"
#include <QSet>
#include <optional>
#include <vector>

namespace {

// Column names are in upper case to match the upper-cased words from Separa. A word not in this
// set can only pass as a grammar keyword.
const QSet<QString>& ColunasProdutos() {
    static const QSet<QString> colunas{"COD",
                                       "NOME",
                                       "GRUPO",
                                       "FABRICANTE",
                                       "CATEGORIA",
                                       "PRINCATIVO",
                                       "UND",
                                       "PRODREF",
                                       "CODBARRA",
                                       "CONTROLADO",
                                       "PMC",
                                       "PRECOFAB",
                                       "PRECOV",
                                       "PRECOFINAL",
                                       "DESCONTO",
                                       "SITTRIB",
                                       "ESTOQUE",
                                       "QNT",
                                       "ESTOQUE2",
                                       "PRECOCLI",
                                       "VLRST",
                                       "STATUS",
                                       "QNTMAX",
                                       "SUBTOTAL",
                                       "NOMECOMPLETO",
                                       "DATAFINALPROMO",
                                       "CODCATEGORIA",
                                       "CODGRUPO",
                                       "DTFOTO",
                                       "PMC_CAD",
                                       "CODLISTAPR",
                                       "EMPROMOCAO",
                                       "QUANTIDADE_DESCONTO1",
                                       "DESCONTO_QUANTIDADE1",
                                       "QUANTIDADE_DESCONTO2",
                                       "DESCONTO_QUANTIDADE2",
                                       "QUANTIDADE_DESCONTO3",
                                       "DESCONTO_QUANTIDADE3",
                                       "VENCIMENTO_QUANTIDADE",
                                       "PERMITE_DESCONTO_FPG",
                                       "UF",
                                       "BASE_ICMS",
                                       "ALIQ_ICMS_INTERNA",
                                       "ALIQ_ICMS_EXTERNA",
                                       "MVA",
                                       "REDUCAO",
                                       "BASE_MVA_SIMPLES",
                                       "ALIQ_MVA_AJUSTADA"};
    return colunas;
}

// Deep enough for any real condition, shallow enough for the stack.
constexpr int ProfundidadeMaxima = 64;

enum class Tipo { Palavra, Texto, Numero, Simbolo };

struct Simbolo {
    Tipo tipo;
    QString texto; // words in upper case
};

// Only ASCII letters and the underscore may start a word. Digits and '$' may follow them.
bool LetraIdentificador(QChar c, bool inicio) {
    const char16_t u = c.unicode();
    const bool letra = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
    return inicio ? letra : letra || (u >= '0' && u <= '9') || u == '$';
}

bool Digito(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// nullopt for any character or form outside the grammar's words.
std::optional<std::vector<Simbolo>> Separa(const QString& s) {
    std::vector<Simbolo> r;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++i;
        } else if (LetraIdentificador(c, true)) {
            int j = i;
            while (j < n && LetraIdentificador(s[j], false))
                ++j;
            // Upper-casing makes keywords and column names match whatever case the filter uses.
            QString palavra = s.mid(i, j - i).toUpper();
            if (j < n && s[j] == u'.') { // only the list's own table may qualify a column
                if (palavra != QLatin1String("PRODUTOS")) return std::nullopt;
                int k = j + 1;
                // "PRODUTOS.nome" becomes the single word NOME. "PRODUTOS." at the end of the
                // text, "PRODUTOS.1" and unknown columns are refused.
                if (k >= n || !LetraIdentificador(s[k], true)) return std::nullopt;
                while (k < n && LetraIdentificador(s[k], false))
                    ++k;
                palavra = s.mid(j + 1, k - j - 1).toUpper();
                if (!ColunasProdutos().contains(palavra)) return std::nullopt;
                j = k;
            }
            // A word glued to a quote is an introducer or a special literal (q'...', x'...').
            if (j < n && s[j] == u'\'') return std::nullopt;
            r.push_back({Tipo::Palavra, palavra});
            i = j;
        } else if (Digito(c)) {
            int j = i;
            while (j < n && Digito(s[j]))
                ++j;
            // A point must be followed by a digit: "1.5" is one number, while "1." is refused.
            if (j < n && s[j] == u'.') {
                if (j + 1 >= n || !Digito(s[j + 1])) return std::nullopt;
                ++j;
                while (j < n && Digito(s[j]))
                    ++j;
            }
            // A number glued to a letter, a point or a quote is refused, for example "12abc",
            // "1.2.3" or "5'x'".
            if (j < n && (LetraIdentificador(s[j], false) || s[j] == u'.' || s[j] == u'\''))
                return std::nullopt;
            r.push_back({Tipo::Numero, s.mid(i, j - i)});
            i = j;
        } else if (c == u'\'') {
            // A doubled quote inside a text stays part of it, so 'it''s' is one Texto symbol, kept
            // with its quotes.
            int j = i + 1;
            for (;; ++j) {
                if (j >= n) return std::nullopt; // unterminated
                if (s[j] == u'\'') {
                    if (j + 1 < n && s[j + 1] == u'\'') {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            r.push_back({Tipo::Texto, s.mid(i, j - i + 1)});
            i = j + 1;
        } else if (c == u'<' || c == u'>' || c == u'!') {
            // Two-character operators are <=, >=, !=, <> and a rarer "!=" form. A bare "!" is
            // refused. "><" splits into two symbols, which the parser then rejects.
            const QChar d = i + 1 < n ? s[i + 1] : QChar();
            QString op(c);
            if (d == u'=' || (c == u'<' && d == u'>')) op += d;
            if (op == QLatin1String("!")) return std::nullopt;
            r.push_back({Tipo::Simbolo, op});
            i += op.size();
        } else if (c == u'=' || c == u'(' || c == u')' || c == u',' || c == u'-') {
            // "--" opens a comment.
            if (c == u'-' && i + 1 < n && s[i + 1] == u'-') return std::nullopt;
            r.push_back({Tipo::Simbolo, QString(c)});
            ++i;
        } else {
            // Any other character is refused, for example ';', '*', '"' or '|'.
            return std::nullopt;
        }
    }
    return r;
}

// Walks the symbols with the index i_. profundidade_ counts nested conditions and NOT chains, so a
// deeply nested text fails instead of deepening the call stack.
class Analisador {
  public:
    explicit Analisador(std::vector<Simbolo> s) : s_(std::move(s)) {}

    // Trailing symbols after the condition make the whole filter fail, so "AND NOME='A' X" is
    // refused.
    bool Filtro() { return Palavra("AND") && Condicao() && i_ == s_.size(); }

  private:
    // A null symbol at the end makes every test fail, so running out of symbols ends in refusal.
    const Simbolo* Atual() const { return i_ < s_.size() ? &s_[i_] : nullptr; }
    bool E(Tipo t, const char* texto) const {
        const Simbolo* a = Atual();
        return a && a->tipo == t && a->texto == QLatin1String(texto);
    }
    bool Aceita(Tipo t, const char* texto) {
        if (!E(t, texto)) return false;
        ++i_;
        return true;
    }
    bool Palavra(const char* p) { return Aceita(Tipo::Palavra, p); }
    bool Sinal(const char* p) { return Aceita(Tipo::Simbolo, p); }

    // Each parenthesised condition and each NOT adds one level. A 65th level fails.
    bool Condicao() {
        if (++profundidade_ > ProfundidadeMaxima) return false;
        bool ok = Termo();
        while (ok && Palavra("OR"))
            ok = Termo();
        --profundidade_;
        return ok;
    }
    // AND is parsed below OR, so it binds tighter: "A OR B AND C" reads as "A OR (B AND C)".
    bool Termo() {
        bool ok = Fator();
        while (ok && Palavra("AND"))
            ok = Fator();
        return ok;
    }
    bool Fator() {
        if (Palavra("NOT")) {
            if (++profundidade_ > ProfundidadeMaxima) return false;
            const bool ok = Fator();
            --profundidade_;
            return ok;
        }
        if (Sinal("(")) return Condicao() && Sinal(")");
        return Predicado();
    }
    bool Predicado() {
        if (!Operando()) return false;
        // "<" coming before "<=" in this list is harmless, because Separa already made "<=" a
        // single symbol.
        for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">="})
            if (Sinal(op)) return Operando();
        // Accepts IS NULL and IS NOT NULL only.
        if (Palavra("IS")) {
            Palavra("NOT");
            return Palavra("NULL");
        }
        // An optional NOT may come before IN, LIKE, CONTAINING, STARTING or BETWEEN. If none of
        // these follows, the predicate fails.
        Palavra("NOT");
        if (Palavra("IN")) {
            // An IN list holds only literals, at least one of them, separated by commas.
            if (!Sinal("(") || !Literal()) return false;
            while (Sinal(","))
                if (!Literal()) return false;
            return Sinal(")");
        }
        if (Palavra("LIKE") || Palavra("CONTAINING")) return Operando();
        if (Palavra("STARTING")) {
            Palavra("WITH");
            return Operando();
        }
        // BETWEEN takes its own AND here, so Termo never sees it as a logical AND.
        if (Palavra("BETWEEN")) return Operando() && Palavra("AND") && Operando();
        return false;
    }
    // A word that is not a known column, such as a function name, falls to Literal and fails
    // there.
    bool Operando() {
        const Simbolo* a = Atual();
        if (a && a->tipo == Tipo::Palavra && ColunasProdutos().contains(a->texto)) {
            ++i_;
            return true;
        }
        return Literal();
    }
    // A text, or a number with an optional minus sign. A minus not followed by a number is
    // consumed, but the literal still fails.
    bool Literal() {
        const Simbolo* a = Atual();
        if (a && a->tipo == Tipo::Texto) {
            ++i_;
            return true;
        }
        Sinal("-");
        a = Atual();
        if (!a || a->tipo != Tipo::Numero) return false;
        ++i_;
        return true;
    }

    std::vector<Simbolo> s_;
    size_t i_ = 0;
    int profundidade_ = 0;
};

} // namespace

// A text that Separa cannot split is refused before any parsing.
bool FiltroProdAceito(const QString& filtro) {
    auto simbolos = Separa(filtro);
    return simbolos && Analisador(std::move(*simbolos)).Filtro();
}

QString FiltroProdEntreParenteses(const QString& filtro) {
    // The grammar accepted it, so it starts with the word AND (in any case) after blanks.
    const QString t = filtro.trimmed();
    // mid(3) drops the three letters of the leading AND: "  and nome like 'A%'" becomes "AND (nome
    // like 'A%')".
    return QStringLiteral("AND (") + t.mid(3).trimmed() + u')';
}
