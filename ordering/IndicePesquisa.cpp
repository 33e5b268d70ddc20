#include "ordering/IndicePesquisa.h"

#include "common/Verificacoes.h"
#include "db/RotinasBanco.h"
#include "db/TDM.h"
#include "ordering/ModosListagem.h"
#include "ordering/PadraoPesquisa.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

using PadraoPesquisa::Padrao;

namespace {

// The code a search of digits compares COD with, as the list's statement does; nullopt when no
// INTEGER can be it (the statement then lists nothing).
std::optional<int32_t> CodigoPesquisado(QString digitos) {
    while (digitos.size() > 1 && digitos.front() == QLatin1Char('0'))
        digitos.remove(0, 1);
    bool cabe = false;
    const qint64 valor = digitos.size() <= 18 ? digitos.toLongLong(&cabe) : 0;
    if (!cabe || valor > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return int32_t(valor);
}

} // namespace

void IndicePesquisa::Descarta() {
    *this = IndicePesquisa();
}

namespace {

// One listed product as read, before it takes its place in the order of names.
struct LinhaLida {
    int32_t cod = 0;
    QString texto, barra, nome;
    bool textoNulo = false, barraNula = false, nomeNulo = false, comEstoque = false, emPromocao = false;
};

// The Windows-1252 byte of a character read from the database.
uchar ByteWin1252(QChar c) {
    static const char16_t de80a9F[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                         0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return uchar(u);
    for (int i = 0; i < 32; ++i)
        if (de80a9F[i] == u) return uchar(0x80 + i);
    return '?';
}

// "Order by Nome" under the column's collation (its Windows-1252 bytes one by one, the shorter
// text taken as padded with blanks), NULL first.
bool AntesNaLista(const LinhaLida& a, const LinhaLida& b) {
    if (a.nomeNulo != b.nomeNulo) return a.nomeNulo;
    const QString &x = a.nome, &y = b.nome;
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i]) return ByteWin1252(x[i]) < ByteWin1252(y[i]);
    for (qsizetype i = n; i < x.size(); ++i)
        if (x[i] != u' ') return ByteWin1252(x[i]) < uchar(' ');
    for (qsizetype i = n; i < y.size(); ++i)
        if (y[i] != u' ') return uchar(' ') < ByteWin1252(y[i]);
    return false;
}

} // namespace

void IndicePesquisa::Constroi(TDM& dm, const std::function<void()>& respira) {
    Descarta();
    QElapsedTimer relogio;
    relogio.start();
    auto talvezRespire = [&] {
        if (respira && relogio.elapsed() >= 25) {
            respira();
            relogio.restart();
        }
    };
    // Read in the table's own order (walking the name index would take twice as long), then
    // put in the list's order of names here, so that a product's place tells where its name sorts.
    Consulta q(QStringLiteral("QryIndicePesquisa"), &dm.DB, &dm.TransRead);
    q.SQL = {"SELECT COD, NOMECOMPLETO, CODBARRA, ESTOQUE, EMPROMOCAO, NOME FROM PRODUTOS WHERE STATUS = 1"};
    std::vector<LinhaLida> linhas;
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        LinhaLida& l = linhas.emplace_back();
        l.cod = q.Fields(0).AsInteger();
        l.textoNulo = q.Fields(1).IsNull();
        if (!l.textoNulo) l.texto = q.Fields(1).AsString();
        l.barraNula = q.Fields(2).IsNull();
        if (!l.barraNula) l.barra = q.Fields(2).AsString();
        l.comEstoque = q.Fields(3).AsInt64() > 0;
        l.emPromocao = q.Fields(4).AsString() == u"S";
        l.nomeNulo = q.Fields(5).IsNull();
        if (!l.nomeNulo) l.nome = q.Fields(5).AsString();
        talvezRespire();
    }
    q.Close();
    size_t comparacoes = 0;
    std::stable_sort(linhas.begin(), linhas.end(), [&](const LinhaLida& a, const LinhaLida& b) {
        if (++comparacoes % 8192 == 0) talvezRespire();
        return AntesNaLista(a, b);
    });

    const size_t n = linhas.size();
    cod_.reserve(n);
    marcas_.reserve(n);
    nome_.reserve(n);
    inicio_.reserve(n + 1);
    porCodigo_.reserve(n);
    codBarra_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        LinhaLida& l = linhas[i];
        cod_.push_back(l.cod);
        uint8_t marca = (l.comEstoque ? ComEstoque : 0) | (l.emPromocao ? EmPromocao : 0) |
                        (l.textoNulo ? TextoNulo : 0) | (l.nomeNulo ? NomeNulo : 0);
        inicio_.push_back(uint32_t(textos_.size()));
        if (!l.textoNulo) {
            bool incerto = false;
            textos_ += PadraoPesquisa::Dobra(l.texto, incerto);
            if (incerto) {
                marca |= Incerto;
                incertos_.push_back(uint32_t(i));
            }
        }
        textos_ += '\0';
        if (!l.barraNula) {
            QByteArray barra = l.barra.toLatin1();
            while (barra.endsWith(' '))
                barra.chop(1);
            codBarra_.emplace(barra.toStdString(), uint32_t(i));
        }
        marcas_.push_back(marca);
        nome_.push_back(std::move(l.nome));
        porCodigo_.emplace(l.cod, uint32_t(i));
        if (i % 4096 == 0) talvezRespire();
    }
    inicio_.push_back(uint32_t(textos_.size()));
    construido_ = true;
}

bool IndicePesquisa::Passa(size_t i, const PesquisaProdutos& p, bool filtraEstoque,
                           const std::unordered_set<int>& comQuantidade) const {
    if (p.Modo == ModoPromocao && !(marcas_[i] & EmPromocao)) return false;
    return !filtraEstoque || (marcas_[i] & ComEstoque) || comQuantidade.contains(cod_[i]);
}

namespace {

using Faixa = std::pair<size_t, size_t>;

// Stretches that hold every place found and the stretch not looked into, cut into at most
// `maximo` where the gaps between them are widest (each cut spares the engine the rows between).
std::vector<Faixa> Corta(const std::vector<size_t>& lugares, std::optional<Faixa> resto, size_t maximo) {
    std::vector<Faixa> faixas;
    faixas.reserve(lugares.size() + 1);
    for (size_t i : lugares)
        faixas.emplace_back(i, i);
    if (resto) faixas.push_back(*resto);
    std::sort(faixas.begin(), faixas.end());
    std::vector<Faixa> juntas;
    for (const Faixa& f : faixas) {
        if (!juntas.empty() && f.first <= juntas.back().second + 1)
            juntas.back().second = std::max(juntas.back().second, f.second);
        else
            juntas.push_back(f);
    }
    if (juntas.size() <= maximo) return juntas;
    // The widest gaps stay open; the others are closed.
    std::vector<size_t> vaos(juntas.size() - 1);
    for (size_t j = 0; j < vaos.size(); ++j)
        vaos[j] = j;
    auto largura = [&](size_t j) { return juntas[j + 1].first - juntas[j].second; };
    std::nth_element(vaos.begin(), vaos.begin() + ptrdiff_t(maximo - 1), vaos.end(),
                     [&](size_t x, size_t y) { return largura(x) > largura(y); });
    std::vector<bool> aberto(vaos.size(), false);
    for (size_t k = 0; k < maximo - 1; ++k)
        aberto[vaos[k]] = true;
    std::vector<Faixa> r{juntas.front()};
    for (size_t j = 0; j < vaos.size(); ++j) {
        if (aberto[j])
            r.push_back(juntas[j + 1]);
        else
            r.back().second = juntas[j + 1].second;
    }
    return r;
}

} // namespace

std::optional<IndicePesquisa::Resultado>
IndicePesquisa::Pesquisa(const PesquisaProdutos& p, const std::unordered_set<int>& comQuantidade,
                         size_t limite, size_t primeiraTela) const {
    const QString texto = p.Texto.trimmed();
    // "Pedido Atual" ignores the search text; its quantity index already finds its few rows.
    if (!construido_ || texto.isEmpty() || p.Modo == ModoPedido) return std::nullopt;
    const bool soDigitos = SoNumeros(texto);
    const bool filtraEstoque = p.ApenasComEstoque && !soDigitos;
    Resultado r;
    std::vector<size_t> lugares; // a product's place in the index is its place in the order of names
    std::optional<Faixa> resto;  // past the limit: from the last place found to the last match
    auto acrescenta = [&](size_t i) {
        if (!Passa(i, p, filtraEstoque, comQuantidade)) return false;
        lugares.push_back(i);
        if (r.Completo) r.Codigos.push_back(cod_[i]);
        if (r.Codigos.size() > limite) r.Completo = false;
        return true;
    };
    auto fecha = [&] {
        if (lugares.empty()) return std::move(r);
        std::sort(lugares.begin(), lugares.end()); // the unsure names come last
        const size_t ultimo = resto ? std::max(resto->second, lugares.back()) : lugares.back();
        // Where the first screen lies close together, the engine walks the names from the first
        // to the last without looking anything up (a list of codes would only cost its
        // reading); otherwise the codes, or the stretches when there are too many for codes.
        const size_t tela = std::min(lugares.size(), primeiraTela) - 1;
        if (primeiraTela > 0 && lugares[tela] - lugares.front() <= NomesProximos)
            r.Faixas = {Faixa(lugares.front(), ultimo)};
        else if (!r.Completo)
            r.Faixas = Corta(lugares, resto, MaxFaixas);
        if (!r.Completo) r.Codigos.clear();
        return std::move(r);
    };

    if (soDigitos && texto.size() >= 8 && texto.size() <= 13) {
        const auto [de, ate] = codBarra_.equal_range(texto.toStdString());
        for (auto it = de; it != ate; ++it)
            acrescenta(it->second);
        return fecha();
    }
    if (soDigitos) {
        const std::optional<int32_t> cod = CodigoPesquisado(texto);
        if (const auto it = cod ? porCodigo_.find(*cod) : porCodigo_.end(); it != porCodigo_.end())
            acrescenta(it->second);
        return fecha();
    }

    const std::optional<Padrao> padrao = Padrao::Compila(PadraoLike(texto, 0));
    if (!padrao || padrao->Chave().empty()) return std::nullopt;
    const std::string_view todos(textos_);
    const std::string& chave = padrao->Chave();
    auto produtoEm = [this](size_t pos) {
        return size_t(std::upper_bound(inicio_.begin(), inicio_.end(), uint32_t(pos)) - inicio_.begin()) - 1;
    };
    auto casa = [&](size_t i) {
        return !(marcas_[i] & Incerto) &&
               padrao->Casa(todos.substr(inicio_[i], inicio_[i + 1] - inicio_[i] - 1));
    };
    for (size_t pos = todos.find(chave); pos != std::string_view::npos && r.Completo;
         pos = todos.find(chave, pos)) {
        const size_t i = produtoEm(pos);
        if (casa(i)) acrescenta(i);
        pos = inicio_[i + 1];
    }
    // Too many to look at each: the rest lies between the last one found and the last of all,
    // looked for from the end.
    for (size_t pos = r.Completo ? std::string_view::npos : todos.rfind(chave);
         pos != std::string_view::npos;) {
        const size_t i = produtoEm(pos);
        if (casa(i) && Passa(i, p, filtraEstoque, comQuantidade)) {
            resto = Faixa(lugares.back(), std::max(lugares.back(), i));
            break;
        }
        pos = inicio_[i] == 0 ? std::string_view::npos : todos.rfind(chave, inicio_[i] - 1);
    }
    for (uint32_t i : incertos_)
        acrescenta(i);
    return fecha();
}

std::optional<std::vector<int>> IndicePesquisa::Candidatos(const PesquisaProdutos& p,
                                                           const std::unordered_set<int>& comQuantidade,
                                                           size_t limite) const {
    std::optional<Resultado> r = Pesquisa(p, comQuantidade, limite, 0);
    if (!r || !r->Completo) return std::nullopt;
    return std::move(r->Codigos);
}

IndicePesquisa::FaixasDeNomes IndicePesquisa::Nomes(const Resultado& r) const {
    // Products without a name come first in the order of names; BETWEEN never finds them.
    const size_t comNome = size_t(
        std::partition_point(marcas_.begin(), marcas_.end(), [](uint8_t m) { return (m & NomeNulo) != 0; }) -
        marcas_.begin());
    FaixasDeNomes n;
    for (auto [de, ate] : r.Faixas) {
        if (de < comNome) {
            n.SemNome = true;
            de = comNome;
        }
        if (de <= ate) n.Faixas.emplace_back(nome_[de], nome_[ate]);
    }
    return n;
}

size_t IndicePesquisa::Bytes() const {
    // A hash node holds its value, the next pointer and the cached hash.
    const size_t no = sizeof(void*) + sizeof(size_t);
    size_t barras = codBarra_.bucket_count() * sizeof(void*);
    for (const auto& [barra, i] : codBarra_)
        barras += no + sizeof(std::pair<const std::string, uint32_t>) +
                  (barra.size() > 15 ? barra.capacity() + 1 : 0);
    size_t nomes = nome_.capacity() * sizeof(QString);
    for (const QString& n : nome_)
        nomes += n.isEmpty() ? 0 : 32 + n.capacity() * sizeof(QChar);
    return sizeof(*this) + nomes + cod_.capacity() * sizeof(int32_t) + marcas_.capacity() +
           textos_.capacity() + inicio_.capacity() * sizeof(uint32_t) +
           incertos_.capacity() * sizeof(uint32_t) + barras + porCodigo_.bucket_count() * sizeof(void*) +
           porCodigo_.size() * (no + sizeof(std::pair<const int32_t, uint32_t>));
}
