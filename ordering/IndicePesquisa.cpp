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

void IndicePesquisa::Constroi(TDM& dm, const std::function<void()>& respira) {
    Descarta();
    Consulta q(QStringLiteral("QryIndicePesquisa"), &dm.DB, &dm.TransRead);
    q.SQL = {"SELECT COD, NOMECOMPLETO, CODBARRA, ESTOQUE, EMPROMOCAO FROM PRODUTOS WHERE STATUS = 1"};
    QElapsedTimer relogio;
    relogio.start();
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        const uint32_t i = uint32_t(cod_.size());
        cod_.push_back(q.Fields(0).AsInteger());
        uint8_t marca = 0;
        inicio_.push_back(uint32_t(textos_.size()));
        if (q.Fields(1).IsNull()) {
            marca |= NomeNulo;
        } else {
            bool incerto = false;
            textos_ += PadraoPesquisa::Dobra(q.Fields(1).AsString(), incerto);
            if (incerto) {
                marca |= Incerto;
                incertos_.push_back(i);
            }
        }
        textos_ += '\0';
        if (!q.Fields(2).IsNull()) {
            QByteArray barra = q.Fields(2).AsString().toLatin1();
            while (barra.endsWith(' '))
                barra.chop(1);
            codBarra_.emplace(barra.toStdString(), i);
        }
        if (q.Fields(3).AsInt64() > 0) marca |= ComEstoque;
        if (q.Fields(4).AsString() == u"S") marca |= EmPromocao;
        marcas_.push_back(marca);
        porCodigo_.emplace(cod_.back(), i);
        if (respira && relogio.elapsed() >= 25) {
            respira();
            relogio.restart();
        }
    }
    q.Close();
    inicio_.push_back(uint32_t(textos_.size()));
    construido_ = true;
}

bool IndicePesquisa::Passa(size_t i, const PesquisaProdutos& p, bool filtraEstoque,
                           const std::unordered_set<int>& comQuantidade) const {
    if (p.Modo == ModoPromocao && !(marcas_[i] & EmPromocao)) return false;
    return !filtraEstoque || (marcas_[i] & ComEstoque) || comQuantidade.contains(cod_[i]);
}

std::optional<std::vector<int>> IndicePesquisa::Candidatos(const PesquisaProdutos& p,
                                                           const std::unordered_set<int>& comQuantidade,
                                                           size_t limite) const {
    const QString texto = p.Texto.trimmed();
    // "Pedido Atual" ignores the search text; its quantity index already finds its few rows.
    if (!construido_ || texto.isEmpty() || p.Modo == ModoPedido) return std::nullopt;
    const bool soDigitos = SoNumeros(texto);
    const bool filtraEstoque = p.ApenasComEstoque && !soDigitos;
    std::vector<int> codigos;
    auto acrescenta = [&](size_t i) {
        if (Passa(i, p, filtraEstoque, comQuantidade)) codigos.push_back(cod_[i]);
        return codigos.size() <= limite;
    };

    if (soDigitos && texto.size() >= 8 && texto.size() <= 13) {
        const auto [de, ate] = codBarra_.equal_range(texto.toStdString());
        for (auto it = de; it != ate; ++it)
            if (!acrescenta(it->second)) return std::nullopt;
        return codigos;
    }
    if (soDigitos) {
        const std::optional<int32_t> cod = CodigoPesquisado(texto);
        if (const auto it = cod ? porCodigo_.find(*cod) : porCodigo_.end(); it != porCodigo_.end())
            acrescenta(it->second);
        return codigos;
    }

    const std::optional<Padrao> padrao = Padrao::Compila(PadraoLike(texto, 0));
    if (!padrao || padrao->Chave().empty()) return std::nullopt;
    const std::string_view todos(textos_);
    const std::string& chave = padrao->Chave();
    for (size_t pos = todos.find(chave); pos != std::string_view::npos; pos = todos.find(chave, pos)) {
        const size_t i =
            size_t(std::upper_bound(inicio_.begin(), inicio_.end(), uint32_t(pos)) - inicio_.begin()) - 1;
        const std::string_view nome = todos.substr(inicio_[i], inicio_[i + 1] - inicio_[i] - 1);
        if (!(marcas_[i] & Incerto) && padrao->Casa(nome) && !acrescenta(i)) return std::nullopt;
        pos = inicio_[i + 1];
    }
    for (uint32_t i : incertos_)
        if (!acrescenta(i)) return std::nullopt;
    return codigos;
}

size_t IndicePesquisa::Bytes() const {
    // A hash node holds its value, the next pointer and the cached hash.
    const size_t no = sizeof(void*) + sizeof(size_t);
    size_t barras = codBarra_.bucket_count() * sizeof(void*);
    for (const auto& [barra, i] : codBarra_)
        barras += no + sizeof(std::pair<const std::string, uint32_t>) +
                  (barra.size() > 15 ? barra.capacity() + 1 : 0);
    return sizeof(*this) + cod_.capacity() * sizeof(int32_t) + marcas_.capacity() + textos_.capacity() +
           inicio_.capacity() * sizeof(uint32_t) + incertos_.capacity() * sizeof(uint32_t) + barras +
           porCodigo_.bucket_count() * sizeof(void*) +
           porCodigo_.size() * (no + sizeof(std::pair<const int32_t, uint32_t>));
}
