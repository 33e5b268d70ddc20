#pragma once
// One prepared statement over a statement text: :NAME parameters, execution, and a cursor
// whose current row stays in the engine's message buffer. The building block of Consulta
// (ad-hoc statements) and DataSet (select/update/refresh/insert of a data set).
#include "db/LinhasSql.h"
#include "db/MensagemFb.h"
#include "db/ParametrosSql.h"
#include "db/Transacao.h"
#include <QAnyStringView>
#include <memory>

class Comando : public DependenteBanco, public Transacao::Cursor {
  public:
    explicit Comando(const LinhasSql& sql) : sql_(sql) {}
    virtual ~Comando();
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    void DefineBanco(BancoDados* banco);
    BancoDados* Banco() const { return banco_; }
    // An empty text given to a parameter is sent as NULL.
    bool TextoVazioNulo = false;

    // The value slot of a parameter of the current text (no engine round trip). Throws
    // ErroBanco for a name the text does not have. A changed text starts with NULL values.
    Valor& Parametro(QAnyStringView nome);
    bool TemParametro(QAnyStringView nome);
    const QStringList& Parametros();

    // Prepares in `t` when the text changed since the last preparation.
    void Prepara(Transacao& t);
    bool Preparado() const { return stmt_ != nullptr; }
    bool TemCursor() const;
    const std::vector<ColunaFb>& Colunas() const { return colunas_; }

    // Runs a statement that has no cursor; its output row (RETURNING, procedures), if any,
    // is then in Linha(). Returns the rows inserted, updated or deleted.
    int64_t Executa(Transacao& t);
    void AbreCursor(Transacao& t);
    // Next row into Linha(); false (and the cursor closed) after the last one.
    bool BuscaProxima();
    bool CursorAberto() const { return rs_ != nullptr; }
    const unsigned char* Linha() const { return linha_.data(); }

    void FechaCursor() override;
    void LiberaHandles() override;

  private:
    void Sincroniza();
    StatusFb& Status();
    Firebird::IMessageMetadata* EntradaMeta() const;
    void LiberaStatement();

    const LinhasSql& sql_;
    int IndiceParametro(QAnyStringView nome);

    uint64_t versaoLida_ = UINT64_MAX;
    uint64_t versaoPreparada_ = UINT64_MAX;
    qsizetype proximoParametro_ = 0;
    SqlPosicional posicional_;
    QStringList nomes_;
    std::vector<Valor> valores_;
    std::vector<const Valor*> porPosicao_;

    BancoDados* banco_ = nullptr;
    QString textoPreparado_;
    Firebird::IStatement* stmt_ = nullptr;
    unsigned flags_ = 0;
    ParametrosEntrada entrada_;
    Firebird::IMessageMetadata* saida_ = nullptr;
    std::vector<ColunaFb> colunas_;
    std::vector<unsigned char> linha_;
    Firebird::IResultSet* rs_ = nullptr;
    Transacao* traCursor_ = nullptr;
    std::unique_ptr<StatusFb> st_;
};
