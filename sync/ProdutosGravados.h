#pragma once
// What the database holds of each product, as a fingerprint of the columns the catalogue update
// writes, so that a partial update leaves a product sent again unchanged without asking the
// engine about it. Both sides are reduced to the bytes the engine stores: the stored row as it
// reads it, and the values to send as the parameter message will carry them (texts in
// Windows-1252, amounts rounded to the column's decimals, dates and times as the engine counts
// them). A value whose stored form is not certain here (an amount exactly halfway between two
// the column keeps) has no fingerprint, and the product goes to the engine as before.
#include "db/LinhasSql.h"
#include "db/Valor.h"
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class Comando;
class TDM;
class Transacao;

struct Impressao {
    uint64_t a = 0, b = 0;
    bool operator==(const Impressao&) const = default;
};

class ProdutosGravados {
  public:
    ProdutosGravados();
    ~ProdutosGravados();
    ProdutosGravados(const ProdutosGravados&) = delete;
    ProdutosGravados& operator=(const ProdutosGravados&) = delete;

    // Prepares the reading of every stored product in `t`: `colunas` are the columns written,
    // COD first. After this DosValores knows the columns.
    void Prepara(TDM& dm, Transacao& t, const QStringList& colunas);
    // Reads them (on any one thread, while nothing else uses the transaction), until the end or
    // until Desiste is called (from any thread).
    void Le();
    void Desiste() { desiste_ = true; }
    // Rows read so far (from any thread); every stored product read.
    size_t Lidos() const { return lidos_; }
    bool Completo() const { return completo_; }
    // The values to send for `colunas` after COD, in the same order.
    std::optional<Impressao> DosValores(std::span<Valor* const> valores);
    // Stored with exactly these values.
    bool Inalterado(int cod, const Impressao& impressao) const;
    // Written again in this update: what it holds now is the engine's.
    void Esquece(int cod) { gravados_.erase(cod); }

  private:
    LinhasSql sql_;
    std::unique_ptr<Comando> leitura_;
    Transacao* transacao_ = nullptr;
    std::unordered_map<int32_t, Impressao> gravados_;
    std::vector<int> escalas_; // of the columns after COD
    std::atomic<bool> desiste_ = false;
    std::atomic<size_t> lidos_ = 0;
    bool completo_ = false;
    std::string bytes_; // reused for each product
};
