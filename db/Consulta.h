#pragma once
// A statement component (the data module's QryAux, QryExec, QryInsProd, ...): SQL lines,
// :NAME parameters, a transaction, and for a select the current row of its cursor.
#include "db/Comando.h"

class Consulta {
  public:
    explicit Consulta(QString nome = {}, BancoDados* banco = nullptr, Transacao* transacao = nullptr);

    QString Name;
    LinhasSql SQL;
    Transacao* Transaction = nullptr;
    int Tag = 0;
    // Trailing blanks of CHAR results trimmed (CAST(x AS CHAR(18)) comes back padded).
    bool AparaBrancos = false;

    void SetDatabase(BancoDados* banco) { cmd_.DefineBanco(banco); }
    BancoDados* Database() const { return cmd_.Banco(); }
    void SetTextoVazioNulo(bool sim) { cmd_.TextoVazioNulo = sim; }

    // Every call below throws ErroBanco. The transaction starts on first use when inactive.
    Valor& ParamByName(QAnyStringView nome) { return cmd_.Parametro(nome); }
    QStringList ParamNames() { return cmd_.Parametros(); }
    void Prepare();
    // A select opens its cursor on the first row (Eof when there is none); any other
    // statement runs and RowsAffected() tells how many rows it changed.
    void ExecQuery();
    void Next();
    void Close();
    bool Open() const { return aberta_; }
    bool Eof() const { return eof_; }
    int64_t RowsAffected() const { return afetadas_; }

    int FieldCount() const { return static_cast<int>(linha_.size()); }
    QString FieldName(int i) const { return cmd_.Colunas().at(i).nome; }
    // Values of the current row; NULL once past the last row.
    const Valor& Fields(int i) const { return linha_.at(i); }
    const Valor& FieldByName(const QString& nome) const;

  private:
    Transacao& TransacaoAtiva();
    void LeLinha();

    Comando cmd_;
    std::vector<Valor> linha_;
    bool aberta_ = false;
    bool eof_ = true;
    int64_t afetadas_ = 0;
};
