#pragma once
// A data set (the data module's TBProd, QryPed, QryPedItens, TbCondPgto): a select whose rows
// are fetched into memory, navigated, located and sorted there, and edited row by row
// through its update (or insert) statement, with before/after hooks and calculated fields.
// Grids show it through models that listen to its signals.
#include "db/ArmazemLinhas.h"
#include "db/Comando.h"
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <functional>
#include <map>

enum class EstadoDataSet { Inativo, Navegando, Editando, Inserindo };

// Options of Locate.
enum OpcaoLocate { LocateExato = 0, LocateSemCaixa = 1, LocateParcial = 2 };

class DataSet;

// The row whose calculated fields are being computed: a fetched row, or the values of a row
// being written.
class RegistroCalculado {
  public:
    Valor FieldByName(const QString& nome) const;
    void SetField(const QString& nome, const Valor& v);

  private:
    friend class DataSet;
    RegistroCalculado(const DataSet& ds, size_t linha, const std::vector<Valor>* valores)
        : ds_(ds), linha_(linha), valores_(valores) {}
    const DataSet& ds_;
    size_t linha_;
    const std::vector<Valor>* valores_;
    std::vector<std::pair<int, Valor>> definidos_;
};

class DataSet : public QObject, public DependenteBanco, public Transacao::Cursor {
    Q_OBJECT
  public:
    explicit DataSet(QString nome, QObject* pai = nullptr);
    ~DataSet() override;

    QString Name;
    LinhasSql SelectSQL, UpdateSQL, RefreshSQL, InsertSQL, DeleteSQL;
    Transacao* Transaction = nullptr;       // reads (select, refresh)
    Transacao* UpdateTransaction = nullptr; // writes; empty = Transaction
    bool PermiteAlterar = true;
    bool PermiteInserir = true;
    bool AparaBrancos = true; // trailing blanks of CHAR columns trimmed
    // Rows Open reads before it returns; the rest follow from the event loop in short slices,
    // so a grid paints its first screen without waiting for a long result. 0 = all at Open.
    // Whatever needs the whole result (RecordCount, Last, Locate, Ordena, the transaction
    // ending) reads the rest on the spot, so callers see the same rows either way.
    int LinhasPrimeiraBusca = 0;

    // Hooks, in the manner of the components' events. An exception thrown by BeforePost
    // stops the post.
    std::function<void(DataSet&)> BeforePost, AfterPost;
    std::function<void(RegistroCalculado&)> OnCalcFields;
    // Called once, when every row of the current opening has been read; Close drops it.
    std::function<void(DataSet&)> AoCompletarBusca;

    void SetDatabase(BancoDados* banco);
    BancoDados* Database() const { return banco_; }
    // Declared before Open; computed by OnCalcFields for every row read or written.
    void AdicionaCampoCalculado(const QString& nome, TipoValor tipo);
    // Display format of a field, kept across openings.
    void DefineFormato(const QString& campo, const QString& formato);

    // Parameters of the select (e.g. :COD). Throws ErroBanco for an unknown name.
    Valor& ParamByName(QAnyStringView nome) { return select_.Parametro(nome); }

    // Open, Close and the moves throw ErroBanco; a move first posts a pending edit.
    void Open();
    void Close();
    bool Active() const { return estado_ != EstadoDataSet::Inativo; }
    EstadoDataSet State() const { return estado_; }

    // The whole result: reads what is still pending.
    int RecordCount() const;
    // The rows read so far (what a grid shows now); equals RecordCount once BuscaCompleta().
    int LinhasCarregadas() const { return Active() ? static_cast<int>(linhas_.Quantidade()) : 0; }
    bool BuscaCompleta() const { return !pendente_; }
    void CompletaBusca();
    bool IsEmpty() const { return RecordCount() == 0; }
    int Linha() const { return atual_; }     // 0-based current row, -1 when empty
    int RecNo() const { return atual_ + 1; } // 1-based, 0 when empty
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveTo(int linha);
    // From the first row: the first whose field matches; it becomes current. false = not found
    // (the current row stays).
    bool Locate(const QString& campo, const Valor& valor, int opcoes = LocateExato);
    // Rows already fetched, ascending by one field; equal values keep their order; NULL first.
    void Ordena(const QString& campo);

    int FieldCount() const { return static_cast<int>(linhas_.Campos().size()); }
    const DefCampo& Campo(int i) const { return linhas_.Campos().at(i); }
    int IndiceCampo(const QString& nome) const; // -1 when absent
    // The current row's value (the edit buffer while editing).
    Valor FieldByName(const QString& nome) const;
    Valor ValorEm(int linha, int campo) const;
    QString TextoExibicao(int linha, int campo) const;

    void Edit();
    void Append();
    // Sets a field of the edit buffer; an empty text becomes NULL.
    void SetField(const QString& nome, const Valor& v);
    void Post();
    void Cancel();
    // Re-reads the current row through RefreshSQL (nothing when it is empty or finds no row).
    void Refresh();

    void LiberaHandles() override;
    // The transaction is ending: the rest of a pending result is read before the cursor goes.
    void FechaCursor() override;

  Q_SIGNALS:
    void ConteudoMudou();       // opened, closed or sorted: every row may differ
    void LinhaMudou(int linha); // one row's values changed
    void RegistroAtualMudou(int linha);
    void LinhasAcrescentadas(int primeira, int ultima); // rows read after Open, at the end
    void EstadoMudou();
    void RegistroGravado(); // a Post completed, after AfterPost

  private:
    friend class RegistroCalculado;
    void DefineCampos(const std::vector<ColunaFb>& colunas);
    void Calcula(std::vector<Valor>& valores) const;
    void CalculaLinhaLida(size_t linha);
    void PostaSePendente();
    void Move(int linha);
    int IndiceObrigatorio(const QString& nome) const;
    void PreencheParametros(Comando& cmd, const std::vector<Valor>& novos, const std::vector<Valor>& antigos);
    Transacao& Inicia(Transacao* t);
    void MudaEstado(EstadoDataSet e);
    void EvitaReentrada() const;
    // Reads up to `limite` more rows (or until `prazoMs` passes, when > 0); false when the
    // result is complete.
    bool BuscaMais(size_t limite, int prazoMs = 0, bool respira = false);
    bool GaranteLinha(int linha); // reads until the row exists; false when there is none
    void ContinuaBusca();
    void AgendaContinuacao();
    void EncerraBusca();

    BancoDados* banco_ = nullptr;
    Comando select_, update_, refresh_, insert_;
    ArmazemLinhas linhas_;
    std::vector<std::pair<QString, TipoValor>> calculados_;
    std::map<QString, QString> formatos_;
    EstadoDataSet estado_ = EstadoDataSet::Inativo;
    int atual_ = -1;
    bool eof_ = true, bof_ = true;
    bool buscando_ = false;
    bool pendente_ = false;         // the cursor still holds rows of this opening
    Transacao* traBusca_ = nullptr; // where this data set waits as a cursor while pending
    unsigned geracao_ = 0;          // bumped by Open/Close, so a stale slice does nothing
    size_t anunciadas_ = 0;         // rows the listeners know of
    QElapsedTimer ultimoAnuncio_;
    std::vector<Valor> buffer_, original_;
    QHash<QString, int> indices_;
};
