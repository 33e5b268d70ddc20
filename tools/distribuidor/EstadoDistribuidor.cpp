/*
 * Keeps the server's mutable state behind one mutex: settings from distribuidor.json, tables set
 * in memory or answered by source callbacks, terminal and id counters, and the received uploads.
 * Tabela resolves a name in order: registered source, in-memory JSON, then tabelas/<name>.json,
 * and applies the dtalteracao filter only to the last two. With a data folder, an upload enters
 * the list only after it has been written under recebidos/.
 */
#include "tools/distribuidor/EstadoDistribuidor.h"
#include "tools/distribuidor/AlteradosDesde.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Strings pass as they are; numbers become text with up to 15 significant digits, so 1001 stays
// "1001"; a missing key or any other type keeps the default.
QString Texto(const QJsonObject& o, const char* chave, const QString& padrao) {
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return padrao;
}

// The members of a client in distribuidor.json, each a text field of the record.
const std::pair<const char*, QString ClienteDistribuidor::*> CamposCliente[] = {
    {"cod", &ClienteDistribuidor::cod},
    {"cnpj", &ClienteDistribuidor::cnpj},
    {"senha", &ClienteDistribuidor::senha},
    {"nome", &ClienteDistribuidor::nome},
    {"vlrMinPed", &ClienteDistribuidor::vlrMinPed},
    {"codListaPrecos", &ClienteDistribuidor::codListaPrecos},
    {"filtro", &ClienteDistribuidor::filtro},
    {"prazoMedMax", &ClienteDistribuidor::prazoMedMax},
    {"uf", &ClienteDistribuidor::uf},
    {"aplicarST", &ClienteDistribuidor::aplicarST},
    {"fPopular", &ClienteDistribuidor::fPopular},
    {"enquadramento", &ClienteDistribuidor::enquadramento},
    {"vendedor", &ClienteDistribuidor::vendedor},
};

// Starts from the struct's defaults, so a record lacking a key keeps that field's default.
ClienteDistribuidor LeCliente(const QJsonObject& o) {
    ClienteDistribuidor c;
    for (const auto& [chave, campo] : CamposCliente)
        c.*campo = Texto(o, chave, c.*campo);
    return c;
}

// Whitespace-only text and an empty array both count as no rows.
bool SemLinhas(const QString& json) {
    const QString t = json.trimmed();
    return t.isEmpty() || t == QLatin1String("[]");
}

} // namespace

// The first character class bars a leading dot, which also rules out "." as a whole name; any ".."
// is refused; the length is 1 to 128; slashes never match.
bool NomeSeguro(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,127}$"));
    return re.match(nome).hasMatch() && !nome.contains(QLatin1String(".."));
}

EstadoDistribuidor::EstadoDistribuidor(QString pastaDados) : pasta_(std::move(pastaDados)) {}

// A missing folder or file is not an error. A file that fails to open, or whose content is not a
// JSON object, sets erro. Absent keys keep their current values, but the client list is always
// replaced and becomes empty when "clientes" is missing.
bool EstadoDistribuidor::Carrega(QString& erro) {
    if (pasta_.isEmpty()) return true;
    QFile f(pasta_ + QStringLiteral("/distribuidor.json"));
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.fileName() + QStringLiteral(": ") + f.errorString();
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject()) {
        erro = f.fileName() + QStringLiteral(": ") + pe.errorString();
        return false;
    }
    const QJsonObject o = doc.object();
    std::lock_guard lk(m_);
    config_.cnpj = Texto(o, "cnpj", config_.cnpj);
    config_.status = Texto(o, "status", config_.status);
    config_.versaoMin = Texto(o, "versaoMin", config_.versaoMin);
    config_.versaoDown = Texto(o, "versaoDown", config_.versaoDown);
    config_.clientes.clear();
    for (const QJsonValue& v : o.value(QLatin1String("clientes")).toArray())
        config_.clientes.push_back(LeCliente(v.toObject()));
    return true;
}

ConfiguracaoDistribuidor EstadoDistribuidor::Configuracao() const {
    std::lock_guard lk(m_);
    return config_;
}

void EstadoDistribuidor::AlteraConfiguracao(const std::function<void(ConfiguracaoDistribuidor&)>& altera) {
    std::lock_guard lk(m_);
    altera(config_);
}

std::optional<ClienteDistribuidor> EstadoDistribuidor::Cliente(const QString& cod) const {
    std::lock_guard lk(m_);
    for (const auto& c : config_.clientes)
        if (c.cod == cod) return c;
    return std::nullopt;
}

// A sent number in 1..99 is kept and raises that client's maximum; anything else gets one above
// the highest seen. Example: the client sends 5, then 0, and gets 5, then 6.
int EstadoDistribuidor::Terminal(const QString& cod, int enviado) {
    std::lock_guard lk(m_);
    int& ultimo = ultimoTerminal_[cod];
    if (enviado >= 1 && enviado <= 99) {
        ultimo = std::max(ultimo, enviado);
        return enviado;
    }
    return ++ultimo;
}

void EstadoDistribuidor::DefineTabela(const QString& tabela, const QString& json) {
    std::lock_guard lk(m_);
    tabelas_[tabela] = json;
}

void EstadoDistribuidor::DefineFonteTabela(const QString& tabela, FonteTabela fonte) {
    std::lock_guard lk(m_);
    fontes_[tabela] = std::move(fonte);
}

std::optional<QString> EstadoDistribuidor::Tabela(const QString& tabela,
                                                  const RequisicaoRecebida& req) const {
    // A partial fetch names the date of the client's last import.
    const QDate desde =
        QDate::fromString(req.Campo(QStringLiteral("dtalteracao")), QStringLiteral("yyyy-MM-dd"));
    // An absent or unparseable date leaves the JSON unfiltered; a result without rows gives
    // nullopt.
    auto parcial = [&desde](const QString& json) {
        const QString enviado = desde.isValid() ? AlteradosDesde(json, desde) : json;
        return SemLinhas(enviado) ? std::nullopt : std::optional<QString>(enviado);
    };
    // The source is copied out under the lock and called after it is released, which also lets a
    // source call back into this object without deadlocking on m_.
    FonteTabela fonte;
    {
        std::lock_guard lk(m_);
        if (auto f = fontes_.find(tabela); f != fontes_.end())
            fonte = f->second;
        else if (auto t = tabelas_.find(tabela); t != tabelas_.end())
            return parcial(t->second);
    }
    if (fonte) { // outside the lock: a source may take its time
        // A source's reply is not date-filtered; only an empty reply becomes nullopt.
        auto r = fonte(req);
        return r && !SemLinhas(*r) ? r : std::nullopt;
    }
    // The name becomes part of a path, so only names passing NomeSeguro reach the file system.
    if (pasta_.isEmpty() || !NomeSeguro(tabela)) return std::nullopt;
    QFile f(pasta_ + QStringLiteral("/tabelas/") + tabela + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return parcial(QString::fromUtf8(f.readAll()));
}

// Sequential and zero-padded: the third call returns "000000003".
QString EstadoDistribuidor::NovoId() {
    std::lock_guard lk(m_);
    return QString::number(++ultimoId_).rightJustified(9, QLatin1Char('0'));
}

// Both names are checked before any path is built. A failed write returns false and the upload is
// not listed. quando is stamped here in UTC, replacing whatever the caller set.
bool EstadoDistribuidor::GuardaRecebido(const ArquivoRecebido& a, QString& erro) {
    if (!NomeSeguro(a.tabela) || !NomeSeguro(a.nomeArquivo)) {
        erro = QStringLiteral("nome inválido");
        return false;
    }
    std::lock_guard lk(m_);
    if (!pasta_.isEmpty()) {
        const QString dir = pasta_ + QStringLiteral("/recebidos/") + a.tabela;
        QSaveFile f(dir + QLatin1Char('/') + a.nomeArquivo);
        if (!QDir().mkpath(dir) || !f.open(QIODevice::WriteOnly) || f.write(a.bytes) != a.bytes.size() ||
            !f.commit()) {
            erro = f.errorString();
            return false;
        }
    }
    recebidos_.push_back(a);
    recebidos_.back().quando = QDateTime::currentDateTimeUtc();
    return true;
}

// Returns a copy, so callers iterate without holding the lock.
std::vector<ArquivoRecebido> EstadoDistribuidor::Recebidos() const {
    std::lock_guard lk(m_);
    return recebidos_;
}
