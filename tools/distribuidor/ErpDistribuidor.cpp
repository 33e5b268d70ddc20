/*
 * Simulates the distributor's ERP: uploaded order files become per-order state, and once an order
 * has both header and items and the configured delay has passed, it is published with attended
 * quantities, totals and, when anything is attended, an invoice. Publication is lazy. Each table
 * source, Retorno and Rejeitados takes the lock and calls Atualiza, which parses only uploads not
 * yet seen and publishes the orders that are due. The three sources registered in the constructor
 * each hold a shared_ptr to Impl. Stock already attended is kept in vendido across orders, so
 * later orders see less free stock.
 */
#include "tools/distribuidor/ErpDistribuidor.h"

#include "tools/distribuidor/NotaFiscalErp.h"
#include "tools/distribuidor/PedidoErp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <map>
#include <mutex>
#include <set>

namespace {

const QString TabelaRetPedidos = QStringLiteral("ZUNA_RET_PEDIDOS_ERP");
const QString TabelaRetItens = QStringLiteral("ZUNA_RET_PEDIDO_ITENS_ERP");
const QString TabelaConfig = QStringLiteral("MOB_CONFIG");

// A member the server's tables send as a number or as a text.
QString TextoJson(const QJsonValue& v) {
    // Whole-number doubles print with no decimals, so a numeric COD of 123 compares like the text
    // "123"; a value that is neither a number nor a string yields an empty text.
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 0) : v.toString();
}

QString Json(const QJsonArray& a) {
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// The array's order is the order NomesModoRetornoErp lists the names; ModoRetornoErpDeTexto scans
// it, so an unknown name gives nullopt.
const std::pair<const char*, ModoRetornoErp> Modos[] = {
    {"faturado", ModoRetornoErp::Faturado},      {"nao-atendido", ModoRetornoErp::NaoAtendido},
    {"sem-retorno", ModoRetornoErp::SemRetorno}, {"itens-sem-retorno", ModoRetornoErp::ItensSemRetorno},
    {"quebrado", ModoRetornoErp::Quebrado},
};

} // namespace

QStringList NomesModoRetornoErp() {
    QStringList nomes;
    for (const auto& [nome, modo] : Modos)
        nomes << QString::fromLatin1(nome);
    return nomes;
}

std::optional<ModoRetornoErp> ModoRetornoErpDeTexto(const QString& nome) {
    for (const auto& [texto, modo] : Modos)
        if (nome == QLatin1String(texto)) return modo;
    return std::nullopt;
}

struct ErpDistribuidor::Impl {
    // Filled from up to two uploads arriving in either order; cabecalhoEm and itensEm are their
    // upload times, modo is a per-order override, and publicadoComo is the mode actually used.
    struct Pedido {
        std::optional<CabecalhoPedidoErp> cabecalho;
        std::vector<ItemPedidoErp> itens;
        QDateTime cabecalhoEm, itensEm;
        std::optional<ModoRetornoErp> modo;
        std::optional<ModoRetornoErp> publicadoComo;
        RetornoErp retorno;
    };

    // opcoes is declared before proximaNota, so it is already initialized when proximaNota reads
    // primeiraNota from it.
    Impl(Distribuidor& d, OpcoesErp o)
        : distribuidor(d), opcoes(std::move(o)), proximaNota(opcoes.primeiraNota) {}

    Distribuidor& distribuidor;
    OpcoesErp opcoes;
    // Guards every member below; mutable so that const public methods can lock it.
    mutable std::mutex m;
    // Index into Recebidos() up to which uploads were already passed to Le, so each upload is
    // parsed once.
    size_t vistos = 0;
    std::map<QString, Pedido> pedidos;
    // Units attended per product over all published orders, subtracted from catalog stock.
    std::map<int, Currency> vendido;
    int proximaNota;
    QStringList rejeitados;

    // Under the lock: new uploads read, due orders published.
    void Atualiza();
    void Le(const ArquivoRecebido& a);
    void Publica(const QString& id, Pedido& p, ModoRetornoErp modo);
    std::map<int, Currency> Estoques(const std::vector<ItemPedidoErp>& itens) const;
    void GravaXml(const NotaFiscalErp& nota);

    std::optional<QString> RetPedidos(const RequisicaoRecebida& r);
    std::optional<QString> RetItens(const RequisicaoRecebida& r);
    std::optional<QString> Config();
    QString EnderecoXml() const { return distribuidor.UrlBase() + QStringLiteral("nfe/"); }
};

// Unzips the upload and dispatches by table: a MOB_PEDIDOS header is keyed by its own idPedidoWeb,
// MOB_PEDIDO_ITENS items by the id LeItensPedido reports, and either creates the order entry if
// needed. A failed unzip, or a failed parse of either table, falls through and records the file
// name with erro; files of other tables are ignored.
void ErpDistribuidor::Impl::Le(const ArquivoRecebido& a) {
    QString erro;
    const std::optional<QByteArray> texto = TextoDoZip(a.bytes, erro);
    if (texto && a.tabela == QLatin1String("MOB_PEDIDOS")) {
        if (auto c = LeCabecalhoPedido(*texto, erro)) {
            Pedido& p = pedidos[c->idPedidoWeb];
            p.cabecalho = *c;
            p.cabecalhoEm = a.quando;
            return;
        }
    } else if (texto && a.tabela == QLatin1String("MOB_PEDIDO_ITENS")) {
        QString id;
        if (auto itens = LeItensPedido(*texto, id, erro)) {
            Pedido& p = pedidos[id];
            p.itens = std::move(*itens); // a file sent again replaces the earlier one
            p.itensEm = a.quando;
            return;
        }
    } else if (texto) {
        return; // another table: not an order
    }
    rejeitados << a.nomeArquivo + QStringLiteral(": ") + erro;
}

// Reads the catalog through the state with a default request and keeps only the products of this
// order. A product missing from the catalog is absent from the map, and an unreadable ESTOQUE
// counts as zero. With no catalog rows the map is empty, so every line attends zero.
std::map<int, Currency> ErpDistribuidor::Impl::Estoques(const std::vector<ItemPedidoErp>& itens) const {
    std::set<int> procurados;
    for (const ItemPedidoErp& i : itens)
        procurados.insert(i.produto);
    std::map<int, Currency> estoque;
    const std::optional<QString> catalogo =
        distribuidor.Estado().Tabela(QStringLiteral("ZUNA_PRODUTOS"), RequisicaoRecebida{});
    if (!catalogo) return estoque;
    for (const QJsonValue& v : QJsonDocument::fromJson(catalogo->toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        const int cod = TextoJson(o.value(QLatin1String("COD"))).toInt();
        if (!procurados.contains(cod)) continue;
        bool ok = false;
        const Currency e = Currency::FromText(TextoJson(o.value(QLatin1String("ESTOQUE"))), &ok);
        estoque[cod] = ok ? e : Currency();
    }
    return estoque;
}

// QSaveFile commits the whole file or nothing, so a download never finds half an XML; a failed
// mkpath, open, short write or commit is recorded in rejeitados.
void ErpDistribuidor::Impl::GravaXml(const NotaFiscalErp& nota) {
    const QString pasta = distribuidor.Estado().PastaDados();
    if (pasta.isEmpty()) return; // nothing to serve the download from
    const QString dir = pasta + QStringLiteral("/arquivos/nfe");
    QSaveFile f(dir + QLatin1Char('/') + nota.chave);
    const QByteArray xml = XmlNotaFiscal(nota);
    if (!QDir().mkpath(dir) || !f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
        rejeitados << nota.chave + QStringLiteral(": ") + f.errorString();
}

// Each line attends min(requested, stock minus vendido), floored at zero and passed through
// RoundedEven(0); NaoAtendido leaves it zero. Example: stock 10, vendido 4, requested 8 gives
// livre 6 and qnt 6, and vendido becomes 10, so a later order for that product attends 0.
void ErpDistribuidor::Impl::Publica(const QString& id, Pedido& p, ModoRetornoErp modo) {
    // Set whatever the outcome, so Atualiza never publishes the order again, even with a zero
    // total.
    p.publicadoComo = modo;
    RetornoErp& r = p.retorno;
    r.idPedidoWeb = id;
    const std::map<int, Currency> estoque = Estoques(p.itens);
    Currency total, st;
    NotaFiscalErp nota;
    for (const ItemPedidoErp& i : p.itens) {
        Currency qnt;
        if (modo != ModoRetornoErp::NaoAtendido) {
            const auto e = estoque.find(i.produto);
            const Currency livre = (e == estoque.end() ? Currency() : e->second) - vendido[i.produto];
            qnt = std::max(Currency(), std::min(i.quantidade, livre)).RoundedEven(0);
        }
        vendido[i.produto] += qnt;
        // The ICMS-ST of the line follows the attended share of it.
        const Currency stItem =
            i.quantidade.IsZero() ? Currency() : (i.st * qnt / i.quantidade).RoundedEven(2);
        // Every line is returned, including those attended zero; only lines with a nonzero
        // quantity reach the invoice.
        r.itens.push_back({i.produto, qnt, i.preco});
        // The total is the sum of the rounded line values, not the rounded sum.
        total += (qnt * i.preco).RoundedEven(2);
        st += stItem;
        if (!qnt.IsZero()) nota.itens.push_back({i.produto, qnt, i.preco, stItem});
    }
    r.totalAtendido = total;
    r.totalSt = total.IsZero() ? Currency() : st;
    // With no invoice, numeroNota stays 0 and chave stays empty in the return.
    if (total.IsZero()) return; // not attended: no invoice
    const QString cnpjConfigurado = distribuidor.Estado().Configuracao().cnpj;
    // The CNPJ from the loaded settings wins; the option's value is used only when none is
    // configured.
    nota.cnpjEmitente = cnpjConfigurado.isEmpty() ? opcoes.cnpjEmitente : cnpjConfigurado;
    // Invoice numbers run on across orders and are taken only by orders with a nonzero total.
    nota.numero = proximaNota++;
    nota.emissao = QDateTime::currentDateTime();
    // The last argument comes from the order id's hash, reduced below 100000000 so that it fits in
    // an int.
    nota.chave = ChaveNFe(opcoes.codigoUf, nota.emissao.date(), nota.cnpjEmitente, 1, nota.numero,
                          int(qHash(id) % 100000000u));
    // cabecalho is set here because Atualiza publishes only orders that have a header.
    nota.codCliente = p.cabecalho->codCli;
    nota.idPedidoWeb = id;
    nota.totalProdutos = r.totalAtendido;
    nota.totalSt = r.totalSt;
    r.numeroNota = nota.numero;
    r.chave = nota.chave;
    GravaXml(nota);
}

// Orders are visited in id order. An order is due once the later of its two upload times is
// atrasoMs old: with a delay of 500 ms, the header at t and the items at t+2 s, it publishes at
// t+2.5 s. The per-order mode beats the global one, and both are read at publication time.
void ErpDistribuidor::Impl::Atualiza() {
    const std::vector<ArquivoRecebido> recebidos = distribuidor.Estado().Recebidos();
    // Files arriving after publication still overwrite the stored header or items, but the
    // published return no longer changes.
    for (; vistos < recebidos.size(); ++vistos)
        Le(recebidos[vistos]);
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    for (auto& [id, p] : pedidos) {
        if (p.publicadoComo || !p.cabecalho || p.itens.empty()) continue;
        const QDateTime completo = std::max(p.cabecalhoEm, p.itensEm);
        if (completo.msecsTo(agora) >= opcoes.atrasoMs) Publica(id, p, p.modo.value_or(opcoes.modo));
    }
}

// The request's sqlwhere field is taken whole as the order id. Unknown, unpublished and SemRetorno
// orders give nullopt, which Tabela turns into no rows. For Quebrado the reply is the first half
// of the JSON text, cutting the record.
std::optional<QString> ErpDistribuidor::Impl::RetPedidos(const RequisicaoRecebida& req) {
    std::lock_guard lk(m);
    Atualiza();
    const auto it = pedidos.find(req.Campo(QStringLiteral("sqlwhere")));
    if (it == pedidos.end() || !it->second.publicadoComo ||
        *it->second.publicadoComo == ModoRetornoErp::SemRetorno)
        return std::nullopt;
    const RetornoErp& r = it->second.retorno;
    QJsonObject o;
    o[QStringLiteral("IDPEDIDOWEB")] = r.idPedidoWeb;
    o[QStringLiteral("TOTAL_ATENDIDO")] = r.totalAtendido.ToText(2);
    o[QStringLiteral("TOTAL_ST")] = r.totalSt.ToText(2);
    o[QStringLiteral("NUM_NFE")] = QString::number(r.numeroNota);
    o[QStringLiteral("CHAVE_NFE")] = r.chave;
    const QString json = Json({o});
    if (*it->second.publicadoComo == ModoRetornoErp::Quebrado) return json.left(json.size() / 2);
    return json;
}

// One record per order line, zero quantities included. ItensSemRetorno hides only this reply while
// RetPedidos still answers the header; Quebrado does not cut it.
std::optional<QString> ErpDistribuidor::Impl::RetItens(const RequisicaoRecebida& req) {
    std::lock_guard lk(m);
    Atualiza();
    const auto it = pedidos.find(req.Campo(QStringLiteral("sqlwhere")));
    if (it == pedidos.end() || !it->second.publicadoComo) return std::nullopt;
    const ModoRetornoErp modo = *it->second.publicadoComo;
    if (modo == ModoRetornoErp::SemRetorno || modo == ModoRetornoErp::ItensSemRetorno) return std::nullopt;
    QJsonArray itens;
    for (const RetornoErp::Item& i : it->second.retorno.itens) {
        QJsonObject o;
        o[QStringLiteral("IDPEDIDOWEB")] = it->first;
        o[QStringLiteral("PRODUTO")] = i.produto;
        o[QStringLiteral("QUANT_ATENDIDA")] = i.quantidade.ToText(2);
        o[QStringLiteral("PRECO_ATENDIDO")] = i.preco.ToText(2);
        itens.append(o);
    }
    return Json(itens);
}

// Takes no lock, since it touches only the data folder and the XML prefix. It reads
// MOB_CONFIG.json directly, because going through Tabela would reach this same source. A missing,
// unreadable or non-array file yields one default record. Only records with CODIGO 1 and an empty
// URL_DOWNLOAD_XML get the prefix.
std::optional<QString> ErpDistribuidor::Impl::Config() {
    QJsonArray registros;
    QFile f(distribuidor.Estado().PastaDados() + QStringLiteral("/tabelas/MOB_CONFIG.json"));
    if (!distribuidor.Estado().PastaDados().isEmpty() && f.open(QIODevice::ReadOnly))
        registros = QJsonDocument::fromJson(f.readAll()).array();
    if (registros.isEmpty())
        registros.append(QJsonObject{{QStringLiteral("CODIGO"), QStringLiteral("1")},
                                     {QStringLiteral("UF_EMPRESA"), QStringLiteral("SP")},
                                     {QStringLiteral("APLICAR_LEI_REDUCAO_PMC"), QStringLiteral("N")}});
    // Assigning to the QJsonValueRef writes the changed copy back into the array.
    for (QJsonValueRef v : registros) {
        QJsonObject o = v.toObject();
        if (TextoJson(o.value(QLatin1String("CODIGO"))) != QLatin1String("1") ||
            !o.value(QLatin1String("URL_DOWNLOAD_XML")).toString().isEmpty())
            continue;
        o[QStringLiteral("URL_DOWNLOAD_XML")] = EnderecoXml();
        v = o;
    }
    return Json(registros);
}

// Registering replaces any earlier source for the same table, so a second ErpDistribuidor on the
// same distributor takes over all three tables.
ErpDistribuidor::ErpDistribuidor(Distribuidor& distribuidor, OpcoesErp opcoes)
    : d(std::make_shared<Impl>(distribuidor, std::move(opcoes))) {
    EstadoDistribuidor& e = distribuidor.Estado();
    // The sources keep the ERP's state alive as long as the stand-in may call them.
    e.DefineFonteTabela(TabelaRetPedidos, [d = d](const RequisicaoRecebida& r) { return d->RetPedidos(r); });
    e.DefineFonteTabela(TabelaRetItens, [d = d](const RequisicaoRecebida& r) { return d->RetItens(r); });
    e.DefineFonteTabela(TabelaConfig, [d = d](const RequisicaoRecebida&) { return d->Config(); });
}

ErpDistribuidor::~ErpDistribuidor() = default;

// Affects only orders published after the call; a mode set for one order still wins.
void ErpDistribuidor::DefineModo(ModoRetornoErp modo) {
    std::lock_guard lk(d->m);
    d->opcoes.modo = modo;
}

// Creates the order entry if its files have not arrived yet, so a mode can be set in advance.
void ErpDistribuidor::DefineModo(const QString& idPedidoWeb, ModoRetornoErp modo) {
    std::lock_guard lk(d->m);
    d->pedidos[idPedidoWeb].modo = modo;
}

// Takes effect at the next Atualiza, also for orders already complete but not yet published.
void ErpDistribuidor::DefineAtraso(int ms) {
    std::lock_guard lk(d->m);
    d->opcoes.atrasoMs = ms;
}

QString ErpDistribuidor::EnderecoXml() const {
    return d->EnderecoXml();
}

// Calls Atualiza first, so asking for a due order publishes it; the return is copied out under the
// lock.
std::optional<RetornoErp> ErpDistribuidor::Retorno(const QString& idPedidoWeb) const {
    std::lock_guard lk(d->m);
    d->Atualiza();
    const auto it = d->pedidos.find(idPedidoWeb);
    if (it == d->pedidos.end() || !it->second.publicadoComo) return std::nullopt;
    return it->second.retorno;
}

QStringList ErpDistribuidor::Rejeitados() const {
    std::lock_guard lk(d->m);
    d->Atualiza();
    return d->rejeitados;
}
