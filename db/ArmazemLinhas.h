#pragma once
// The rows of an open data set, packed: one 8-byte slot per field, a null bitmap and the
// texts' Windows-1252 bytes, in blocks that never move. A catalogue of 100,000 products
// fetches as copies of the engine's bytes; texts become QString only when read.
#include "db/MensagemFb.h"
#include "db/Valor.h"
#include <memory>
#include <vector>

// A field of a data set: a column of its select statement or a calculated field.
struct DefCampo {
    QString nome;
    TipoValor tipo = TipoValor::Nulo;
    int escala = 0;    // of a NUMERIC column (Moeda); a calculated Moeda keeps four decimals
    int colunaFb = -1; // its column in the select's output, -1 for a calculated field
    QString formato;   // display format ("#,0.00", "dd/mm/yy hh:mm", ...), empty = plain
    bool calculado() const { return colunaFb < 0; }
};

class ArmazemLinhas {
  public:
    void Define(std::vector<DefCampo> campos, bool aparaChar);
    const std::vector<DefCampo>& Campos() const { return campos_; }
    std::vector<DefCampo>& Campos() { return campos_; }
    void Limpa();
    size_t Quantidade() const { return linhas_.size(); }

    // Appends a fetched row (calculated fields NULL) and returns its index.
    size_t AcrescentaDaMensagem(const std::vector<ColunaFb>& colunas, const unsigned char* msg);
    size_t AcrescentaDeValores(const std::vector<Valor>& valores);
    void SubstituiDeValores(size_t linha, const std::vector<Valor>& valores);

    // A field of fixed size (not a text) rewritten where it lies.
    void DefineNoLugar(size_t linha, int campo, const Valor& v);

    Valor Le(size_t linha, int campo) const;
    std::vector<Valor> LeTodos(size_t linha) const;

    // The rows in a new order: ordem[i] is the old index of the row that becomes i.
    void Reordena(const std::vector<size_t>& ordem);

  private:
    char* Reserva(size_t n);
    char* Codifica(const std::vector<Valor>& valores);
    static void CodificaFixo(const DefCampo& f, const Valor& v, char* slot);
    size_t TamanhoFixo() const { return campos_.size() * 8 + (campos_.size() + 7) / 8; }

    std::vector<DefCampo> campos_;
    bool aparaChar_ = true;
    std::vector<std::unique_ptr<char[]>> blocos_;
    size_t livre_ = 0;
    char* proximo_ = nullptr;
    std::vector<char*> linhas_;
};
