#pragma once
// Firebird message buffers: the output columns as the engine describes them, and the input
// parameters, whose types follow the values given (the engine converts them to the column's
// type, as it does for a literal).
#include "db/FbCliente.h"
#include "db/Valor.h"
#include <QByteArray>
#include <vector>

struct ColunaFb {
    QString nome;      // the alias, as the engine names the column
    unsigned tipo = 0; // SQL_xxx without the null bit
    int escala = 0;
    unsigned comprimento = 0;
    unsigned charset = 0;
    unsigned offset = 0, offsetNulo = 0;
};

std::vector<ColunaFb> DescreveColunas(Firebird::IMessageMetadata* meta, StatusFb& st);
// One column of a fetched row; `aparaChar` trims the padding blanks of CHAR columns.
Valor LeColuna(const ColunaFb& c, const unsigned char* msg, bool aparaChar);

// Days and ten-thousandths of a second as the engine counts them.
ISC_DATE ParaDataFb(const QDate& d);
QDate DeDataFb(ISC_DATE d);
ISC_TIME ParaHoraFb(const QTime& t);
QTime DeHoraFb(ISC_TIME t);
// A scaled integer of the engine (value × 10^escala) as Currency, halves to even.
Currency MoedaDeEscalado(int64_t v, int escala);

class ParametrosEntrada {
  public:
    ParametrosEntrada() = default;
    ~ParametrosEntrada();
    ParametrosEntrada(const ParametrosEntrada&) = delete;
    ParametrosEntrada& operator=(const ParametrosEntrada&) = delete;

    // Takes the statement's described input (may be empty); releases any earlier state.
    void Inicia(Firebird::IMessageMetadata* descrito, StatusFb& st);
    void Libera();
    // Fills the buffer from one value per position. `vazioNulo`: an empty text is NULL.
    // An empty text for a parameter the engine describes as non-text is always NULL.
    void Monta(const std::vector<const Valor*>& valores, bool vazioNulo, StatusFb& st);

    size_t Quantidade() const { return tipos_.size(); }
    Firebird::IMessageMetadata* Metadados() const { return atual_; }
    unsigned char* Buffer() { return buffer_.empty() ? nullptr : buffer_.data(); }

  private:
    struct Tipo {
        unsigned tipo = 0;
        int escala = 0;
        unsigned comprimento = 0;
        bool operator==(const Tipo&) const = default;
    };
    void Reconstroi(StatusFb& st);

    Firebird::IMessageMetadata* descrito_ = nullptr;
    Firebird::IMessageMetadata* atual_ = nullptr;
    std::vector<Tipo> tipos_;
    std::vector<bool> descritoTexto_;
    std::vector<unsigned> offsets_, offsetsNulo_;
    std::vector<unsigned char> buffer_;
    std::vector<QByteArray> textos_;
};
