/*
 * Keeps a select's result in a packed row store, reading some rows at Open and the rest in timed
 * slices from the event loop. Navigation, search, sort and RecordCount first pull in the rows they
 * need. Edits go to buffer_. Post runs the insert or update statement with NEW_/OLD_ or plain
 * field parameters, then writes the values back into the store with calculated fields recomputed.
 * Refresh re-reads the current row through its own statement. geracao_ discards continuation
 * timers left over from an earlier opening, and buscando_ blocks reopening or closing while a
 * fetch is running.
 */
#include "db/DataSet.h"
#include "db/FormatoExibicao.h"
#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// Rows read between keep-alive calls during a fetch that keeps the window alive.
constexpr int LinhasEntreRespiros = 500;
// A slice of a result read from the event loop: short enough that typing and painting go on.
constexpr int FatiaBuscaMs = 10;
// Minimum gap between LinhasAcrescentadas signals while reading in the background.
constexpr int AnuncioMs = 150;

TipoValor TipoDaColuna(const ColunaFb& c) {
    switch (c.tipo) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled integer becomes Moeda; for example NUMERIC(15,2) arrives as SQL_INT64 with
        // escala -2.
        return c.escala == 0 ? TipoValor::Inteiro : TipoValor::Moeda;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TipoValor::Real;
    case SQL_TEXT:
    case SQL_VARYING:
        return TipoValor::Texto;
    case SQL_TYPE_DATE:
        return TipoValor::Data;
    case SQL_TYPE_TIME:
        return TipoValor::Hora;
    case SQL_TIMESTAMP:
        return TipoValor::DataHora;
    case SQL_BOOLEAN:
        return TipoValor::Logico;
    default:
        throw ErroBanco(QStringLiteral("Tipo de coluna não suportado (%1): %2").arg(c.tipo).arg(c.nome));
    }
}

// The value as the field keeps it; an empty text is NULL.
Valor NoTipoDoCampo(const Valor& v, TipoValor tipo) {
    // NULL and empty text both become NULL. Any other value is converted to the field's type, so
    // the buffer always holds that type.
    if (v.IsNull() || (v.Tipo() == TipoValor::Texto && v.Se<QString>()->isEmpty())) return Valor();
    switch (tipo) {
    case TipoValor::Inteiro:
        return Valor(static_cast<long long>(v.AsInt64()));
    case TipoValor::Moeda:
        return Valor(v.AsCurrency());
    case TipoValor::Real:
        return Valor(v.AsDouble());
    case TipoValor::Texto:
        return Valor(v.AsString());
    case TipoValor::Data:
        return Valor(v.AsDate());
    case TipoValor::DataHora:
        return Valor(v.AsDateTime());
    case TipoValor::Hora:
        return Valor(v.AsTime());
    case TipoValor::Logico:
        return Valor::DeLogico(v.AsBoolean());
    case TipoValor::Nulo:
        break;
    }
    return v;
}

bool Confere(const Valor& campo, const Valor& procura, TipoValor tipo, int opcoes) {
    // NULL matches only NULL.
    if (procura.IsNull() || campo.IsNull()) return procura.IsNull() && campo.IsNull();
    switch (tipo) {
    case TipoValor::Texto: {
        const Qt::CaseSensitivity cs = (opcoes & LocateSemCaixa) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString a = campo.AsString(), b = procura.AsString();
        // With LocateParcial a prefix is enough: "Ana" matches "Ana Maria".
        return (opcoes & LocateParcial) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    case TipoValor::Moeda:
    case TipoValor::Real:
        // Reals are also compared as currency values, after the same conversion on both sides.
        return campo.AsCurrency() == procura.AsCurrency();
    case TipoValor::Data:
        return campo.AsDate() == procura.AsDate();
    case TipoValor::DataHora:
        return campo.AsDateTime() == procura.AsDateTime();
    case TipoValor::Hora:
        return campo.AsTime() == procura.AsTime();
    default:
        // Integer and logical fields are compared through AsInt64.
        return campo.AsInt64() == procura.AsInt64();
    }
}

} // namespace

Valor RegistroCalculado::FieldByName(const QString& nome) const {
    const int i = ds_.IndiceObrigatorio(nome);
    // A value already set in this callback takes precedence over the row being calculated.
    for (const auto& [campo, v] : definidos_)
        if (campo == i) return v;
    return valores_ ? (*valores_)[i] : ds_.linhas_.Le(linha_, i);
}

void RegistroCalculado::SetField(const QString& nome, const Valor& v) {
    const int i = ds_.IndiceObrigatorio(nome);
    // Converted as for SetField. Setting the same field twice keeps only the last value.
    const Valor convertido = NoTipoDoCampo(v, ds_.Campo(i).tipo);
    for (auto& [campo, atual] : definidos_)
        if (campo == i) {
            atual = convertido;
            return;
        }
    definidos_.emplace_back(i, convertido);
}

DataSet::DataSet(QString nome, QObject* pai)
    : QObject(pai), Name(std::move(nome)), select_(SelectSQL), update_(UpdateSQL), refresh_(RefreshSQL),
      insert_(InsertSQL) {
    // Only the writing statements send empty texts as NULL; select and refresh send them as given.
    update_.TextoVazioNulo = true;
    insert_.TextoVazioNulo = true;
}

DataSet::~DataSet() {
    // Stops the transaction from calling back into a destroyed object through a pending fetch.
    EncerraBusca();
    if (banco_) banco_->Desregistra(this);
}

void DataSet::SetDatabase(BancoDados* banco) {
    if (banco_ == banco) return;
    Close();
    if (banco_) banco_->Desregistra(this);
    banco_ = banco;
    if (banco_) banco_->Registra(this);
    // All four statements follow the data set to the new database.
    for (Comando* c : {&select_, &update_, &refresh_, &insert_})
        c->DefineBanco(banco);
}

void DataSet::AdicionaCampoCalculado(const QString& nome, TipoValor tipo) {
    // Stored in upper case; the field only exists from the next DefineCampos, that is, the next
    // Open.
    calculados_.emplace_back(nome.toUpper(), tipo);
}

void DataSet::DefineFormato(const QString& campo, const QString& formato) {
    // Kept by name so later openings apply it too; a field that already exists gets it at once.
    formatos_[campo.toUpper()] = formato;
    const int i = IndiceCampo(campo);
    if (i >= 0) linhas_.Campos()[i].formato = formato;
}

Transacao& DataSet::Inicia(Transacao* t) {
    if (!t) throw ErroBanco(QStringLiteral("%1: sem transação").arg(Name));
    if (!t->Active()) t->StartTransaction();
    return *t;
}

void DataSet::MudaEstado(EstadoDataSet e) {
    if (estado_ == e) return;
    estado_ = e;
    // Emitted only on a real change of state.
    Q_EMIT EstadoMudou();
}

// Engine columns come first, in select order, each remembering its colunaFb index. Calculated
// fields follow with scale -4. Example: a three-column select plus one calculated field gives
// indices 0–2 and 3.
void DataSet::DefineCampos(const std::vector<ColunaFb>& colunas) {
    std::vector<DefCampo> campos;
    for (size_t i = 0; i < colunas.size(); ++i) {
        DefCampo f;
        f.nome = colunas[i].nome;
        f.tipo = TipoDaColuna(colunas[i]);
        f.escala = colunas[i].escala;
        f.colunaFb = static_cast<int>(i);
        campos.push_back(f);
    }
    for (const auto& [nome, tipo] : calculados_) {
        DefCampo f;
        f.nome = nome;
        f.tipo = tipo;
        f.escala = -4;
        campos.push_back(f);
    }
    indices_.clear();
    for (size_t i = 0; i < campos.size(); ++i) {
        const QString chave = campos[i].nome.toUpper();
        // With duplicate names the first field owns the name; a later one is reachable only by
        // index.
        if (!indices_.contains(chave)) indices_.insert(chave, static_cast<int>(i));
        if (auto it = formatos_.find(chave); it != formatos_.end()) campos[i].formato = it->second;
    }
    linhas_.Define(std::move(campos), AparaBrancos);
}

// Used for posted and refreshed rows, which are already a full value vector.
void DataSet::Calcula(std::vector<Valor>& valores) const {
    if (calculados_.empty() || !OnCalcFields) return;
    RegistroCalculado r(*this, 0, &valores);
    OnCalcFields(r);
    for (auto& [campo, v] : r.definidos_)
        valores[campo] = v;
}

void DataSet::CalculaLinhaLida(size_t linha) {
    RegistroCalculado r(*this, linha, nullptr);
    OnCalcFields(r);
    bool soFixos = true;
    for (const auto& [campo, v] : r.definidos_)
        soFixos = soFixos && Campo(campo).tipo != TipoValor::Texto;
    // When no text field was set, the values are written into the stored row in place. Otherwise
    // the row is read out, patched and written back whole.
    if (soFixos) {
        for (const auto& [campo, v] : r.definidos_)
            linhas_.DefineNoLugar(linha, campo, v);
        return;
    }
    std::vector<Valor> valores = linhas_.LeTodos(linha);
    for (auto& [campo, v] : r.definidos_)
        valores[campo] = v;
    linhas_.SubstituiDeValores(linha, valores);
}

void DataSet::Open() {
    EvitaReentrada();
    if (Active()) Close();
    if (!banco_) throw ErroBanco(QStringLiteral("%1: sem banco de dados").arg(Name));
    Transacao& t = Inicia(Transaction);
    select_.AbreCursor(t);
    // Continuation timers queued by an earlier opening now see a different generation and do
    // nothing.
    ++geracao_;
    ultimoAnuncio_.start();
    try {
        DefineCampos(select_.Colunas());
        pendente_ = true;
        // With LinhasPrimeiraBusca 200, up to 200 rows are read now without keep-alive. With 0 or
        // less, the whole result is read now with keep-alive.
        const bool resta = BuscaMais(LinhasPrimeiraBusca > 0 ? size_t(LinhasPrimeiraBusca) : SIZE_MAX, 0,
                                     LinhasPrimeiraBusca <= 0);
        if (resta) {
            // Registered after the select's own cursor: the transaction closes the newest
            // first, so the rest is read while the cursor is still there.
            traBusca_ = &t;
            t.RegistraCursor(this);
            // Only the cursor is registered above; the rest is read in slices started from the
            // event loop.
            AgendaContinuacao();
        }
    } catch (...) {
        // The state is still Inativo here, so the data set stays closed.
        EncerraBusca();
        select_.FechaCursor();
        linhas_.Limpa();
        throw;
    }
    atual_ = linhas_.Quantidade() ? 0 : -1;
    bof_ = true;
    eof_ = linhas_.Quantidade() == 0;
    MudaEstado(EstadoDataSet::Navegando);
    Q_EMIT ConteudoMudou();
    Q_EMIT RegistroAtualMudou(atual_);
    // BuscaMais skips this callback while the state is Inativo, so when Open read everything it
    // runs here. exchange clears it first, so the callback may set a new one.
    if (!pendente_ && AoCompletarBusca) std::exchange(AoCompletarBusca, nullptr)(*this);
}

// Reads up to limite rows and stops early at prazoMs, checked every 64 rows. Returns whether rows
// remain. Example: with prazoMs 10, the clock is checked after rows 64, 128 and so on.
bool DataSet::BuscaMais(size_t limite, int prazoMs, bool respira) {
    if (!pendente_) return false;
    const bool calcula = !calculados_.empty() && OnCalcFields;
    QElapsedTimer relogio;
    relogio.start();
    // Marks a fetch in progress for EvitaReentrada, ContinuaBusca, FechaCursor and LiberaHandles.
    buscando_ = true;
    size_t n = 0;
    try {
        while (n < limite) {
            if (!select_.BuscaProxima()) {
                pendente_ = false;
                break;
            }
            const size_t i = linhas_.AcrescentaDaMensagem(select_.Colunas(), select_.Linha());
            if (calcula) CalculaLinhaLida(i);
            ++n;
            if (respira && n % LinhasEntreRespiros == 0 && banco_->MantemViva) banco_->MantemViva();
            if (prazoMs > 0 && n % 64 == 0 && relogio.elapsed() >= prazoMs) break;
        }
    } catch (...) {
        buscando_ = false;
        throw;
    }
    buscando_ = false;
    if (!pendente_) EncerraBusca();
    // Rows read by Open are announced by its reset; later ones as an append, at most every
    // AnuncioMs while reading in the background (each append costs the grid a relayout).
    if (estado_ == EstadoDataSet::Inativo) {
        // During Open, rows are only counted as announced; Open's own signals cover them.
        anunciadas_ = linhas_.Quantidade();
    } else if (linhas_.Quantidade() > anunciadas_ &&
               (!pendente_ || prazoMs == 0 || ultimoAnuncio_.elapsed() >= AnuncioMs)) {
        const size_t primeira = anunciadas_;
        anunciadas_ = linhas_.Quantidade();
        ultimoAnuncio_.start();
        Q_EMIT LinhasAcrescentadas(int(primeira), int(anunciadas_) - 1);
    }
    if (!pendente_ && estado_ != EstadoDataSet::Inativo && AoCompletarBusca)
        std::exchange(AoCompletarBusca, nullptr)(*this);
    return pendente_;
}

void DataSet::AgendaContinuacao() {
    const unsigned geracao = geracao_;
    // `this` as context drops the timer with the object; the generation check drops it after a
    // Close or reopening.
    QTimer::singleShot(0, this, [this, geracao] {
        if (geracao == geracao_) ContinuaBusca();
    });
}

void DataSet::ContinuaBusca() {
    if (!pendente_) return;
    // Inside a read that keeps the window alive the slice waits for the next turn.
    if (!buscando_) {
        try {
            BuscaMais(SIZE_MAX, FatiaBuscaMs);
        } catch (const std::exception&) {
            // The slice failed (connection lost): the rows read so far stay.
            EncerraBusca();
            select_.FechaCursor();
            return;
        }
    }
    if (pendente_) AgendaContinuacao();
}

void DataSet::CompletaBusca() {
    // Reads the whole rest at once, with keep-alive.
    if (pendente_) BuscaMais(SIZE_MAX, 0, true);
}

bool DataSet::GaranteLinha(int linha) {
    while (pendente_ && linha >= static_cast<int>(linhas_.Quantidade()))
        BuscaMais(std::max<size_t>(1024, size_t(linha + 1) - linhas_.Quantidade()), 0, true);
    return linha >= 0 && linha < static_cast<int>(linhas_.Quantidade());
}

void DataSet::EncerraBusca() {
    pendente_ = false;
    // Only the registration ends; the select's cursor is closed separately.
    if (traBusca_) traBusca_->DesregistraCursor(this);
    traBusca_ = nullptr;
}

void DataSet::FechaCursor() {
    // Called by the transaction; no keep-alive here, it is in the middle of ending.
    try {
        // The rest is read before the transaction takes the cursor away, so the data set ends up
        // with the complete result.
        if (pendente_ && !buscando_) BuscaMais(SIZE_MAX);
    } catch (const std::exception&) {
        // What could be read stays; the transaction ends all the same.
    }
    EncerraBusca();
}

int DataSet::RecordCount() const {
    // The result was fixed when it opened; reading its rest is part of answering.
    const_cast<DataSet*>(this)->CompletaBusca();
    return LinhasCarregadas();
}

void DataSet::Close() {
    EvitaReentrada();
    // A pending completion callback never fires for a closed result.
    AoCompletarBusca = nullptr;
    ++geracao_;
    // Runs even when inactive, so a fetch left registered is always ended.
    EncerraBusca();
    if (!Active()) return;
    buffer_.clear();
    original_.clear();
    select_.FechaCursor();
    linhas_.Limpa();
    atual_ = -1;
    bof_ = eof_ = true;
    MudaEstado(EstadoDataSet::Inativo);
    Q_EMIT ConteudoMudou();
    Q_EMIT RegistroAtualMudou(-1);
}

void DataSet::LiberaHandles() {
    // Never throws: a fetch under way ends by itself once its cursor is released.
    if (!buscando_) Close();
}

void DataSet::EvitaReentrada() const {
    // The keep-alive of a long fetch runs timers; one of them must not reopen or close this
    // data set under the fetch.
    if (buscando_) throw ErroBanco(QStringLiteral("%1: busca em andamento").arg(Name));
}

int DataSet::IndiceCampo(const QString& nome) const {
    auto it = indices_.constFind(nome);
    // Keys are upper case; the exact name is tried first so an upper-case name needs one lookup.
    if (it == indices_.constEnd()) it = indices_.constFind(nome.toUpper());
    return it == indices_.constEnd() ? -1 : *it;
}

int DataSet::IndiceObrigatorio(const QString& nome) const {
    const int i = IndiceCampo(nome);
    if (i < 0) throw ErroBanco(QStringLiteral("%1: campo %2 não encontrado").arg(Name, nome));
    return i;
}

Valor DataSet::FieldByName(const QString& nome) const {
    const int i = IndiceObrigatorio(nome);
    // While editing or inserting, the edit buffer is read instead of the stored row.
    if (!buffer_.empty()) return buffer_[i];
    return atual_ < 0 ? Valor() : linhas_.Le(atual_, i);
}

Valor DataSet::ValorEm(int linha, int campo) const {
    // The row being edited shows its unposted values; every other row comes from the store.
    if (linha == atual_ && !buffer_.empty()) return buffer_.at(campo);
    return linhas_.Le(static_cast<size_t>(linha), campo);
}

QString DataSet::TextoExibicao(int linha, int campo) const {
    return FormataValor(ValorEm(linha, campo), Campo(campo).formato);
}

void DataSet::PostaSePendente() {
    if (estado_ == EstadoDataSet::Editando || estado_ == EstadoDataSet::Inserindo) Post();
}

void DataSet::Move(int linha) {
    const int n = LinhasCarregadas();
    // Clamps to the loaded rows. Example: 10 rows and Move(15) gives 9; no rows gives -1. Only an
    // empty result sets eof_ here; callers set it at the end.
    linha = std::clamp(linha, n ? 0 : -1, n - 1);
    bof_ = linha <= 0;
    eof_ = n == 0;
    if (linha == atual_) return;
    atual_ = linha;
    Q_EMIT RegistroAtualMudou(atual_);
}

void DataSet::First() {
    PostaSePendente();
    Move(0);
    bof_ = true;
}

void DataSet::Last() {
    PostaSePendente();
    // RecordCount reads the rest first, so this is the true last row.
    Move(RecordCount() - 1);
    eof_ = true;
}

void DataSet::Next() {
    PostaSePendente();
    // When there is no next row, the position stays and only eof_ is set.
    if (!GaranteLinha(atual_ + 1)) {
        eof_ = true;
        return;
    }
    Move(atual_ + 1);
}

void DataSet::Prior() {
    PostaSePendente();
    if (atual_ <= 0) {
        bof_ = true;
        return;
    }
    Move(atual_ - 1);
}

void DataSet::MoveTo(int linha) {
    PostaSePendente();
    // A row not there even after loading reads the whole rest; Move then clamps the position.
    if (!GaranteLinha(linha)) CompletaBusca();
    Move(linha);
}

bool DataSet::Locate(const QString& campo, const Valor& valor, int opcoes) {
    const int c = IndiceObrigatorio(campo);
    PostaSePendente();
    const TipoValor tipo = Campo(c).tipo;
    // Linear scan that loads rows as it goes; the first match becomes current.
    for (int i = 0; GaranteLinha(i); ++i)
        if (Confere(linhas_.Le(i, c), valor, tipo, opcoes)) {
            Move(i);
            return true;
        }
    return false;
}

// Reads every row, then stable-sorts a permutation of row indices. NULLs sort first, and equal
// keys keep their previous order.
void DataSet::Ordena(const QString& campo) {
    const int c = IndiceObrigatorio(campo);
    PostaSePendente();
    CompletaBusca();
    const size_t n = linhas_.Quantidade();
    std::vector<size_t> ordem(n);
    for (size_t i = 0; i < n; ++i)
        ordem[i] = i;
    std::vector<bool> nulo(n);
    for (size_t i = 0; i < n; ++i)
        nulo[i] = linhas_.Le(i, c).IsNull();
    auto ordenaPor = [&](auto chaves, auto menor) {
        std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
            if (nulo[a] || nulo[b]) return nulo[a] && !nulo[b];
            return menor(chaves[a], chaves[b]);
        });
    };
    switch (Campo(c).tipo) {
    case TipoValor::Texto: {
        // Text is ordered with a case-insensitive Brazilian Portuguese collation, through
        // precomputed sort keys.
        QCollator colacao{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        colacao.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> chaves;
        chaves.reserve(n);
        for (size_t i = 0; i < n; ++i)
            chaves.push_back(colacao.sortKey(linhas_.Le(i, c).AsString()));
        ordenaPor(chaves,
                  [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; });
        break;
    }
    case TipoValor::Real: {
        std::vector<double> chaves(n);
        for (size_t i = 0; i < n; ++i)
            chaves[i] = linhas_.Le(i, c).AsDouble();
        ordenaPor(chaves, std::less<double>());
        break;
    }
    case TipoValor::DataHora: {
        std::vector<qint64> chaves(n);
        for (size_t i = 0; i < n; ++i)
            chaves[i] = linhas_.Le(i, c).AsDateTime().toMSecsSinceEpoch();
        ordenaPor(chaves, std::less<qint64>());
        break;
    }
    case TipoValor::Data:
    case TipoValor::Hora: {
        std::vector<qint64> chaves(n);
        for (size_t i = 0; i < n; ++i) {
            const Valor v = linhas_.Le(i, c);
            chaves[i] =
                v.Tipo() == TipoValor::Data ? v.AsDate().toJulianDay() : v.AsTime().msecsSinceStartOfDay();
        }
        ordenaPor(chaves, std::less<qint64>());
        break;
    }
    default: {
        std::vector<int64_t> chaves(n);
        for (size_t i = 0; i < n; ++i)
            chaves[i] = linhas_.Le(i, c).AsCurrency().Raw();
        ordenaPor(chaves, std::less<int64_t>());
        break;
    }
    }
    int novoAtual = -1;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<int>(ordem[i]) == atual_) novoAtual = static_cast<int>(i);
    linhas_.Reordena(ordem);
    atual_ = novoAtual;
    Q_EMIT ConteudoMudou();
    Q_EMIT RegistroAtualMudou(atual_);
}

void DataSet::Edit() {
    if (estado_ == EstadoDataSet::Editando || estado_ == EstadoDataSet::Inserindo) return;
    if (!Active() || atual_ < 0) throw ErroBanco(QStringLiteral("%1: nenhum registro para editar").arg(Name));
    if (!PermiteAlterar) throw ErroBanco(QStringLiteral("%1: alteração não permitida").arg(Name));
    // The stored row is copied twice: original_ feeds OLD_ parameters and buffer_ takes the edits.
    original_ = linhas_.LeTodos(atual_);
    buffer_ = original_;
    MudaEstado(EstadoDataSet::Editando);
}

void DataSet::Append() {
    if (!Active()) throw ErroBanco(QStringLiteral("%1: não está aberto").arg(Name));
    if (!PermiteInserir) throw ErroBanco(QStringLiteral("%1: inclusão não permitida").arg(Name));
    // A pending edit is posted first. The new row enters the store only on Post.
    PostaSePendente();
    original_.assign(FieldCount(), Valor());
    buffer_ = original_;
    MudaEstado(EstadoDataSet::Inserindo);
}

void DataSet::SetField(const QString& nome, const Valor& v) {
    if (estado_ != EstadoDataSet::Editando && estado_ != EstadoDataSet::Inserindo)
        throw ErroBanco(QStringLiteral("%1: não está em edição").arg(Name));
    const int i = IndiceObrigatorio(nome);
    buffer_[i] = NoTipoDoCampo(v, Campo(i).tipo);
    // An insert has no stored row yet, so only an edit announces a changed row.
    if (estado_ == EstadoDataSet::Editando) Q_EMIT LinhaMudou(atual_);
}

// Example: "SET NOME = :NOME WHERE ID = :OLD_ID" takes NOME from the new values and ID from the
// original ones. A parameter naming no field throws.
void DataSet::PreencheParametros(Comando& cmd, const std::vector<Valor>& novos,
                                 const std::vector<Valor>& antigos) {
    for (const QString& p : cmd.Parametros()) {
        if (p.startsWith(QLatin1String("OLD_")))
            cmd.Parametro(p) = antigos[IndiceObrigatorio(p.mid(4))];
        else if (p.startsWith(QLatin1String("NEW_")))
            cmd.Parametro(p) = novos[IndiceObrigatorio(p.mid(4))];
        else
            cmd.Parametro(p) = novos[IndiceObrigatorio(p)];
    }
}

void DataSet::Post() {
    const bool inserindo = estado_ == EstadoDataSet::Inserindo;
    if (!inserindo && estado_ != EstadoDataSet::Editando)
        throw ErroBanco(QStringLiteral("%1: não está em edição").arg(Name));
    if (BeforePost) BeforePost(*this);
    Comando& cmd = inserindo ? insert_ : update_;
    const LinhasSql& sql = inserindo ? InsertSQL : UpdateSQL;
    if (sql.IsEmpty()) throw ErroBanco(QStringLiteral("%1: sem comando para gravar").arg(Name));
    // The write transaction is used when set; otherwise the read transaction.
    Transacao& t = Inicia(UpdateTransaction ? UpdateTransaction : Transaction);
    PreencheParametros(cmd, buffer_, original_);
    // If the statement fails, the buffer and state stay, so the edit can be retried or cancelled.
    cmd.Executa(t);
    std::vector<Valor> valores = std::move(buffer_);
    buffer_.clear();
    original_.clear();
    // Calculated fields are recomputed on the written values.
    Calcula(valores);
    if (inserindo) {
        // The new row goes to the end of the store, whatever order Ordena left.
        atual_ = static_cast<int>(linhas_.AcrescentaDeValores(valores));
        eof_ = bof_ = false;
    } else {
        linhas_.SubstituiDeValores(atual_, valores);
    }
    MudaEstado(EstadoDataSet::Navegando);
    if (inserindo) {
        Q_EMIT ConteudoMudou();
        Q_EMIT RegistroAtualMudou(atual_);
    } else {
        Q_EMIT LinhaMudou(atual_);
    }
    if (AfterPost) AfterPost(*this);
    Q_EMIT RegistroGravado();
}

void DataSet::Cancel() {
    if (estado_ != EstadoDataSet::Editando && estado_ != EstadoDataSet::Inserindo) return;
    const bool editando = estado_ == EstadoDataSet::Editando;
    buffer_.clear();
    original_.clear();
    MudaEstado(EstadoDataSet::Navegando);
    if (editando) Q_EMIT LinhaMudou(atual_);
}

void DataSet::Refresh() {
    // Nothing to refresh does nothing rather than throw.
    if (!Active() || atual_ < 0 || RefreshSQL.IsEmpty()) return;
    if (!buffer_.empty()) throw ErroBanco(QStringLiteral("%1: em edição").arg(Name));
    // The write transaction, while active, sees this data set's own uncommitted writes.
    Transacao* t = (UpdateTransaction && UpdateTransaction->Active()) ? UpdateTransaction : Transaction;
    std::vector<Valor> valores = linhas_.LeTodos(atual_);
    // The current values serve as both new and old parameters.
    PreencheParametros(refresh_, valores, valores);
    refresh_.AbreCursor(Inicia(t));
    // When no row comes back, BuscaProxima has already closed the cursor and the row stays as it
    // was.
    if (!refresh_.BuscaProxima()) return;
    for (const ColunaFb& c : refresh_.Colunas()) {
        const int i = IndiceCampo(c.nome);
        // Only columns that name a non-calculated field are taken; calculated fields are
        // recomputed below.
        if (i >= 0 && !Campo(i).calculado()) valores[i] = LeColuna(c, refresh_.Linha(), AparaBrancos);
    }
    // Only the first row of the refresh result is used.
    refresh_.FechaCursor();
    Calcula(valores);
    linhas_.SubstituiDeValores(atual_, valores);
    Q_EMIT LinhaMudou(atual_);
}
