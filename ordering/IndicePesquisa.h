#pragma once
// What the product list's search finds, answered from memory: every listed product's searchable
// text (NOMECOMPLETO folded as WIN_PTBR compares it), bar code, stock and promotion flag. A
// search asks it for the codes that can be listed; the engine then reads only those rows, with
// the list's own statement, so its conditions and order stay the engine's. The answer is never
// narrower than the engine's: a name the folding is unsure of is always among the codes.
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

    // What a search can list. Up to `limite` products, their codes; past that only where the
    // first and the last of them are in the order of names.
    struct Resultado {
        std::vector<int> Codigos; // in the order of names; only when Completo
        bool Completo = true;
        size_t Primeiro = SIZE_MAX, Ultimo = 0; // places in the order of names
    };
    // nullopt when the index cannot narrow this search (no search text, "Pedido Atual", a
    // pattern it is unsure of). `comQuantidade`: the products with a quantity typed, which
    // "Apenas com Estoque" keeps listed.
    std::optional<Resultado> Pesquisa(const PesquisaProdutos& p, const std::unordered_set<int>& comQuantidade,
                                      size_t limite) const;
    // The codes alone, when there are at most `limite`.
    std::optional<std::vector<int>>
    Candidatos(const PesquisaProdutos& p, const std::unordered_set<int>& comQuantidade, size_t limite) const;
    // The first and the last name found ("Order by Nome"); nullopt when none was found or the
    // first has no name (it comes before every name).
    std::optional<std::pair<QString, QString>> FaixaDeNomes(const Resultado& r) const;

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
