/*
 * Folds text and LIKE patterns to one upper-case, accentless byte per character, then matches
 * folded text against a compiled pattern. Compila splits the folded pattern at each "%" into runs,
 * notes whether either end is anchored and picks the longest "_"-free stretch as the key. Casa
 * places the runs left to right through CasaEm, where "_" accepts any byte. A pattern holding an
 * Incerto character never compiles, so Casa only meets patterns made of known characters.
 */
#include "ordering/PadraoPesquisa.h"

#include <QStringList>
#include <algorithm>

namespace PadraoPesquisa {

namespace {

// Latin-1 letters U+00C0 to U+00FF and their base letter; '\0' for the ones without a plain one.
constexpr char BaseLatin1[64 + 1] = "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0\0"
                                    "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0Y";

} // namespace

// Lower-case ASCII letters shift to upper case, for example 'b' (0x62) becomes 'B'. Other ASCII
// from 1 to 127 stays as it is, and Latin-1 letters come from the table. NUL and everything else
// give Incerto.
char Dobra(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') return char(u - u'a' + 'A');
    if (u > 0 && u < 0x80) return char(u);
    if (u >= 0xC0 && u <= 0xFF && BaseLatin1[u - 0xC0] != '\0') return BaseLatin1[u - 0xC0];
    return Incerto;
}

// One byte per UTF-16 unit, so positions in the result line up with positions in texto. Each half
// of a surrogate pair folds to Incerto.
std::string Dobra(const QString& texto, bool& incerto) {
    std::string r;
    r.resize(size_t(texto.size()));
    incerto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        r[size_t(i)] = Dobra(texto[i]);
        incerto = incerto || r[size_t(i)] == Incerto;
    }
    return r;
}

std::optional<Padrao> Padrao::Compila(const QString& padraoLike) {
    bool incerto = false;
    const std::string dobrado = Dobra(padraoLike, incerto);
    if (incerto) return std::nullopt;
    Padrao p;
    size_t inicio = 0;
    for (;;) {
        // For "AB%C%" the runs are "AB", "C" and "", with the start anchored and the end free. A
        // pattern without "%" gives one run anchored at both ends.
        const size_t fim = dobrado.find('%', inicio);
        p.trechos_.push_back(
            dobrado.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    p.ancoraInicio_ = !dobrado.starts_with('%');
    p.ancoraFim_ = !dobrado.ends_with('%');
    // Strict ">" keeps the first of equal lengths. For "AB_CDE%F" the stretches are "AB", "CDE"
    // and "F", so the key is "CDE".
    for (const std::string& t : p.trechos_) {
        size_t i = 0;
        while (i < t.size()) {
            const size_t fim = std::min(t.find('_', i), t.size());
            if (fim - i > p.chave_.size()) p.chave_ = t.substr(i, fim - i);
            i = fim + 1;
        }
    }
    return p;
}

bool Padrao::CasaEm(std::string_view texto, size_t pos, const std::string& trecho) const {
    // The bounds check comes first, so the loop never reads past texto.
    if (pos + trecho.size() > texto.size()) return false;
    for (size_t i = 0; i < trecho.size(); ++i)
        if (trecho[i] != '_' && trecho[i] != texto[pos + i]) return false;
    return true;
}

bool Padrao::Casa(std::string_view texto) const {
    // Each run between "%" as early as it fits: an earlier place never leaves less room for
    // the runs after it. The first run is held to the start, the last to the end.
    size_t pos = 0;
    // Compila always pushes at least one run, so ultimo is valid for any compiled pattern.
    const size_t ultimo = trechos_.size() - 1;
    for (size_t i = 0; i <= ultimo; ++i) {
        const std::string& t = trechos_[i];
        if (i == ultimo && ancoraFim_) {
            // The pos check keeps the tail from overlapping the runs already placed.
            if (texto.size() < pos + t.size()) return false;
            // With i == 0 there was no "%", so the text must have exactly the run's length. "A_C"
            // against "ABC" matches at 0 with equal sizes, which gives true.
            return CasaEm(texto, texto.size() - t.size(), t) && (i > 0 || texto.size() == t.size());
        }
        if (i == 0 && ancoraInicio_) {
            if (!CasaEm(texto, 0, t)) return false;
            pos = t.size();
            continue;
        }
        // Empty runs come from "%%" or from a "%" at either end, and need no place.
        if (t.empty()) continue;
        size_t j = pos;
        while (j + t.size() <= texto.size() && !CasaEm(texto, j, t))
            ++j;
        if (j + t.size() > texto.size()) return false;
        pos = j + t.size();
    }
    // Reaching here means the end is free, so the trailing "%" takes whatever is left.
    return true;
}

} // namespace PadraoPesquisa
