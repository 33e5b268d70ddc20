/*
 * Holds the fixed table of distributor profiles and answers lookups on it. TabelaPerfis exposes
 * every row in declaration order, and LocalizaPerfil scans the same rows for a code.
 */
#include "app/PerfilDistribuidora.h"
#include <array>

namespace {

// Archive passwords are stored scrambled (EmbaralhaTexto with ChaveEmbaralha), never in the clear.
constexpr std::array<PerfilDistribuidora, 7> Perfis{{
    {u"KA", u"Morvane", u"04873215000186", u"(31) 3045-2200", u"www.morvane.com.br", u"morvane",
     u"\u00CD\u00F2\u00F6\u00C0\u00B2\u00B9\u00B4\u00B1\u00FA\u00EB"},
    {u"KB", u"Salvira", u"", u"(21) 3382-7150", u"www.salvira.com.br", u"salvira",
     u"\u00D3\u00EC\u00F6\u00A3\u00B7\u00B7\u00B2\u00B0\u00F1\u00E1"},
    {u"KC", u"Tendral", u"11609453000127", u"(41) 3251-6080", u"", u"tendral",
     u"\u00D4\u00E4\u00F2\u00A1\u00B5\u00B0\u00B8\u00B3\u00ED\u00F8"},
    {u"KD", u"Vereth", u"08215374000152", u"(51) 3029-4411", u"www.vereth.com.br", u"vereth",
     u"\u00D6\u00F2\u00F4\u00A4\u00B6\u00B6\u00B1\u00B2\u00F0\u00E5"},
    {u"DM", u"Demo", u"11222333000181", u"(11) 3522-0900", u"www.quorvex.com.br", u"demo",
     u"\u00C4\u00E5\u00ED\u00B0\u00A5\u00B1\u00B2\u00B3\u00B4"},
    {u"KF", u"Quillon", u"02957618000134", u"(62) 3212-5500", u"", u"quillon",
     u"\u00D1\u00EC\u00EE\u00A6\u00B3\u00B3\u00B9\u00B0\u00F7\u00E2"},
    {u"KG", u"Bravik", u"13480296000145", u"(85) 3264-1700", u"www.bravik.com.br", u"bravik",
     u"\u00C2\u00F2\u00F6\u00AA\u00B8\u00B1\u00B5\u00B7\u00E8\u00F5"},
}};
} // namespace

// The span views the static array, so it stays valid for the whole run and holds no rows of its
// own.
std::span<const PerfilDistribuidora> TabelaPerfis() {
    return Perfis;
}

// Linear scan in table order where the first equal code wins. The comparison is exact and
// case-sensitive, so "kg" finds nothing and yields nullptr.
const PerfilDistribuidora* LocalizaPerfil(const QString& codigo) {
    for (const auto& perfil : Perfis)
        if (perfil.Codigo == codigo) return &perfil;
    return nullptr;
}
