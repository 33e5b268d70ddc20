#pragma once
// Reading the records of a server table: the document {"<tag>": [ {...}, ... ]} in UTF-8, read
// with simdjson On-Demand. Each record is captured in one pass over its members, in document
// order; the values then read by name as text, integer or decimal, in whatever order the caller
// needs. A missing member or one of the wrong kind throws ErroLeituraJSON, which ends the
// caller's step with its message.
#include "common/Currency.h"
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <simdjson.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ErroLeituraJSON : public std::runtime_error {
  public:
    explicit ErroLeituraJSON(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), Mensagem(mensagem) {}
    QString Mensagem;
};

// The member names a reader looks for; the position of a name is its index in RegistroJSON.
class CamposJSON {
  public:
    CamposJSON(std::initializer_list<std::string_view> nomes);
    int Indice(std::string_view nome) const; // -1 when not one of ours
    std::string_view Nome(int indice) const { return nomes_[size_t(indice)]; }
    int Quantidade() const { return int(nomes_.size()); }

  private:
    std::vector<std::string_view> nomes_;
    std::vector<int> tabela_; // open addressing: index + 1, 0 = empty
};

class RegistroJSON {
  public:
    explicit RegistroJSON(const CamposJSON& campos);

    // Captures the members of one record; the first of two members with the same name wins.
    void Carrega(simdjson::ondemand::value registro);

    bool Tem(int campo) const { return slots_[size_t(campo)].geracao == geracao_; }
    // A string gives its text, a number its text as written, null an empty text.
    QString Texto(int campo) const;
    // The same, as UTF-8 straight from the document (valid until the next record).
    std::string_view TextoUtf8(int campo) const;
    // A number or a string holding a whole number that fits 32 bits.
    int Inteiro(int campo) const;
    // The text through TextoParaValor: 0 when it is no number.
    Currency Decimal(int campo) const;

  private:
    enum class Tipo : uint8_t { Texto, Numero, Nulo, Logico, Objeto, Lista };
    struct Slot {
        uint32_t geracao = 0;
        Tipo tipo = Tipo::Nulo;
        std::string_view valor;
    };
    const Slot& Le(int campo) const;
    [[noreturn]] void Falha(int campo, const char16_t* problema) const;

    const CamposJSON& campos_;
    std::vector<Slot> slots_;
    uint32_t geracao_ = 0;
    // Records of one table come with their members in one order: the key seen at each position
    // of the last record, and its index, spare most lookups.
    std::vector<std::pair<std::string, int>> ordem_;
};

// The array of one table in the document, visited record by record.
class TabelaJSON {
  public:
    TabelaJSON() = default;
    TabelaJSON(const TabelaJSON&) = delete;
    TabelaJSON& operator=(const TabelaJSON&) = delete;

    // `documento` must stay alive and unchanged while the records are read.
    void Abre(const QByteArray& documento, std::string_view tag);
    // Captures the next record into `registro`; false after the last one.
    bool Proximo(RegistroJSON& registro);
    // Goes past the next record without reading it; false after the last one.
    bool Pula();

  private:
    bool Avanca(simdjson::ondemand::value& valor);

    simdjson::ondemand::parser parser_;
    simdjson::padded_string copia_;
    simdjson::ondemand::document doc_;
    simdjson::ondemand::array lista_;
    simdjson::ondemand::array_iterator atual_, fim_;
    bool avancar_ = false;
};

// Message of a simdjson error, for the error boxes.
QString MensagemErroJSON(simdjson::error_code erro);
