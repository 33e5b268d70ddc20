#pragma once
// What the product list's search finds, answered from memory: every listed product's searchable
// text (NOMECOMPLETO folded as WIN_PTBR compares it), bar code, stock and promotion flag. A
// search asks it which products can be listed (their codes, or the stretches of names that hold
// them); the engine then reads only those rows, with the list's own statement, so its conditions
// and order stay the engine's. The answer is never narrower than the engine's: a name the
// folding is unsure of is always among those found.
// Built from PRODUTOS after each catalogue update (the only writer of these columns).
#include "ordering/SelectProdutos.h"
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TDM;

class IndicePesquisa {
  public:
    // Reads every listed product; `respira` is called every few thousand rows.
    void Constroi(TDM& dm, const std::function<void()>& respira = {});
    void Descarta();
    bool Construido() const { return construido_; }
    // What the index was built from (the catalogue's last import); rebuilt when it moves.
    QDateTime Versao;

    // What a search can list: up to `limite` products, their codes. Where the engine would read
    // many rows besides to fill the first screen (`primeiraTela` rows; 0 = none), the stretches
    // of the order of names that hold them: one, from the first to the last, when the first
    // screen lies close together; when there are too many for codes, a few, cut where the gaps
    // are widest. With stretches the codes are not needed.
    struct Resultado {
        std::vector<int> Codigos; // only when Completo
        bool Completo = true;
        std::vector<std::pair<size_t, size_t>> Faixas; // places in the order of names
    };
    // nullopt when the index cannot narrow this search (no search text, "Pedido Atual", a
    // pattern it is unsure of). `comQuantidade`: the products with a quantity typed, which
    // "Apenas com Estoque" keeps listed.
    std::optional<Resultado> Pesquisa(const PesquisaProdutos& p, const std::unordered_set<int>& comQuantidade,
                                      size_t limite, size_t primeiraTela) const;
    // The codes alone, when there are at most `limite`.
    std::optional<std::vector<int>>
    Candidatos(const PesquisaProdutos& p, const std::unordered_set<int>& comQuantidade, size_t limite) const;
    // The stretches as names, the first and last name of each ("Order by Nome"); products without
    // a name (they come before every name) make `semNome` true.
    struct FaixasDeNomes {
        std::vector<std::pair<QString, QString>> Faixas;
        bool SemNome = false;
    };
    FaixasDeNomes Nomes(const Resultado& r) const;
    // The most stretches a search is cut into: each is one more range the engine looks up.
    static constexpr size_t MaxFaixas = 32;
    // A first screen within this many names is read faster row by row than looked up.
    static constexpr size_t NomesProximos = 3000;

    size_t Produtos() const { return cod_.size(); }
    // The name at a place in the order of names (empty for none).
    const QString& Nome(size_t lugar) const { return nome_.at(lugar); }
    // Memory held, in bytes.
    size_t Bytes() const;

  private:
    enum Marca : uint8_t { ComEstoque = 1, EmPromocao = 2, Incerto = 4, TextoNulo = 8, NomeNulo = 16 };

    bool Passa(size_t i, const PesquisaProdutos& p, bool filtraEstoque,
               const std::unordered_set<int>& comQuantidade) const;

    bool construido_ = false;
    std::vector<int32_t> cod_; // in the order of the list's names
    std::vector<QString> nome_;
    std::vector<uint8_t> marcas_;
    std::string textos_;             // every folded name, each followed by '\0'
    std::vector<uint32_t> inicio_;   // where each name starts in textos_; one more at the end
    std::vector<uint32_t> incertos_; // products whose name the folding is unsure of
    std::unordered_multimap<std::string, uint32_t> codBarra_; // trailing blanks removed
    std::unordered_map<int32_t, uint32_t> porCodigo_;
};
