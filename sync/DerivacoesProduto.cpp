#include "sync/DerivacoesProduto.h"

#include "common/Datas.h"
#include "common/Texto.h"

#include <limits>

namespace {

using i128 = __int128;

// num / den to the nearest whole number, halves to even (den > 0).
i128 DivideParaPar(i128 num, i128 den) {
    const bool negativo = num < 0;
    const i128 a = negativo ? -num : num;
    i128 q = a / den;
    const i128 resto2 = (a % den) * 2;
    if (resto2 > den || (resto2 == den && (q & 1))) ++q;
    return negativo ? -q : q;
}

constexpr i128 Escala = Currency::Escala;

Currency DeRaw(i128 raw) {
    if (raw > std::numeric_limits<int64_t>::max())
        return Currency::FromRaw(std::numeric_limits<int64_t>::max());
    if (raw < std::numeric_limits<int64_t>::min())
        return Currency::FromRaw(std::numeric_limits<int64_t>::min());
    return Currency::FromRaw(int64_t(raw));
}

// Digits at `inicio`, exactly `n` of them.
bool Digitos(QStringView t, qsizetype inicio, int n, int& valor) {
    valor = 0;
    for (qsizetype i = inicio; i < inicio + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return false;
        valor = valor * 10 + (c - u'0');
    }
    return true;
}

// "yyyy-MM-dd", optionally followed by " HH:mm" or " HH:mm:ss"; a date alone is at midnight.
bool LeDataIso(QStringView t, QDate& dia, QTime& hora) {
    int a, m, d, h = 0, min = 0, seg = 0;
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-' || !Digitos(t, 0, 4, a) || !Digitos(t, 5, 2, m) ||
        !Digitos(t, 8, 2, d))
        return false;
    if (t.size() > 10) {
        if ((t.size() != 16 && t.size() != 19) || t[10] != u' ' || t[13] != u':' || !Digitos(t, 11, 2, h) ||
            !Digitos(t, 14, 2, min))
            return false;
        if (t.size() == 19 && (t[16] != u':' || !Digitos(t, 17, 2, seg))) return false;
    }
    dia = QDate(a, m, d);
    hora = QTime(h, min, seg);
    return dia.isValid() && hora.isValid();
}

} // namespace

PrecosProduto CalculaPrecos(Currency precoV, Currency descontoFinal) {
    const i128 p = precoV.Raw();
    // F = P - P * D / 100, exact before its one rounding.
    const i128 cem = 100 * Escala;
    Currency f = DeRaw(DivideParaPar(p * cem - p * descontoFinal.Raw(), cem));
    Currency desconto;
    if (f.IsZero())
        f = precoV;
    else
        desconto = DeRaw(DivideParaPar((p - f.Raw()) * cem, p));
    PrecosProduto r;
    r.PRECOV = precoV;
    r.PRECOFINAL = f;
    r.Desconto = desconto;
    if (desconto > Currency()) r.DESCONTO = desconto;
    return r;
}

QString NivelEstoque(Currency estoque, Currency minimo) {
    if (estoque.IsZero()) return u"Falta"_qs;
    return estoque > minimo * 2 ? u"Normal"_qs : u"Baixo"_qs;
}

EstoqueProduto CalculaEstoque(Currency estoque, Currency minimo) {
    if (minimo.IsZero()) minimo = DeRaw(DivideParaPar(estoque.Raw(), 2 * Escala) * Escala);
    if (minimo > estoque) estoque = Currency();
    return {estoque, minimo, NivelEstoque(estoque, minimo)};
}

int InteiroDeDecimal(Currency valor) {
    const i128 v = DivideParaPar(valor.Raw(), Escala);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

int StatusExporta(const QString& exportaZuna) {
    return exportaZuna == u"N" ? 0 : 1;
}

QString NomeCompleto(const QString& nome, const QString& fabricante, const QString& princAtivo,
                     const QString& prodRef) {
    QString r;
    r.reserve(nome.size() + fabricante.size() + princAtivo.size() + prodRef.size() + 3);
    r.append(nome)
        .append(u' ')
        .append(fabricante)
        .append(u' ')
        .append(princAtivo)
        .append(u' ')
        .append(prodRef);
    // Most names are plain ASCII with none of the marks the accent table blanks (` ~ ^): only the
    // others go through the table.
    const bool semAcentos = std::all_of(r.cbegin(), r.cend(), [](QChar c) {
        return c.unicode() < 0x80 && c != u'`' && c != u'~' && c != u'^';
    });
    return (semAcentos ? r : RemoveAcentos(r)).toUpper();
}

QDate DataPromocao(const QString& texto, const QDate& hoje) {
    const QDate d = TextoParaData(texto, hoje);
    // Day 0 of the date type is 30/12/1899; nothing on or before it counts as a date.
    return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
}

bool DataFoto(const QString& texto, QDateTime& data) {
    data = {};
    if (texto.isEmpty() || texto == u"0000-00-00 00:00:00") return true;
    QDate dia;
    QTime hora;
    if (!LeDataIso(texto, dia, hora)) return false;
    // A wall-clock value with no zone: kept as UTC, so no time-zone rule can move or refuse it.
    data = QDateTime(dia, hora, Qt::UTC);
    return true;
}

bool VencimentoQuantidade(const QString& texto, QDate& data) {
    data = {};
    if (texto.isEmpty() || texto == u"0000-00-00") return true;
    QTime hora;
    return LeDataIso(texto, data, hora);
}

bool PromocaoPelaDataOuDesconto(const QDate& fimPromocao, const QDate& hoje, Currency desconto) {
    return (fimPromocao.isValid() && fimPromocao >= hoje) || desconto > Currency();
}
