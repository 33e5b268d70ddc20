#include "tools/distribuidor/Distribuidor.h"
#include "tools/distribuidor/OuvinteHttp.h"

#include "tools/distribuidor/Compressao.h"
#include "tools/distribuidor/ControleDistribuidor.h"
#include "tools/distribuidor/FormularioRecebido.h"
#include "tools/distribuidor/FotosDistribuidor.h"
#include "tools/distribuidor/RespostaSemFim.h"
#include "tools/distribuidor/ScriptsDistribuidor.h"

#include <QFile>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace {

const char* const TipoTexto = "text/html; charset=UTF-8";

// cpp-httplib adds these to the headers it hands over; they never came from the client.
bool CabecalhoInterno(const std::string& nome) {
    return nome == "REMOTE_ADDR" || nome == "REMOTE_PORT" || nome == "LOCAL_ADDR" || nome == "LOCAL_PORT";
}

// The request as it came, taken before cpp-httplib reads the body. A connection is served by one
// thread from the routing to the handler, so the handler finds it here.
thread_local RequisicaoRecebida tlRecebida;

// The extension is compared case-insensitively. A name without a dot yields the whole name here
// and so falls through to octet-stream.
QString TipoArquivo(const QString& caminho) {
    const QString ext = caminho.section(QLatin1Char('.'), -1).toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("png")) return QStringLiteral("image/png");
    if (ext == QLatin1String("xml")) return QStringLiteral("application/xml");
    if (ext == QLatin1String("zip")) return QStringLiteral("application/zip");
    return QStringLiteral("application/octet-stream");
}

// The reply to a table request as if another table had been asked for.
void TrocaTabela(RequisicaoRecebida& r, const QString& tabela) {
    // Changes every "tabela" field; a request without one is left untouched.
    for (auto& [nome, valor] : r.campos)
        if (nome == QLatin1String("tabela")) valor = tabela;
}

// Announces the whole body, sends its first `bytes` and closes the connection.
void Corta(httplib::Response& res, const QByteArray& corpo, int bytes, const QString& tipo) {
    // Content-Length announces the full size but only the first `bytes` are sent. For example, a
    // 1000-byte body cut at 100 declares 1000 and delivers 100.
    const std::string enviado = corpo.left(bytes).toStdString();
    res.set_content_provider(static_cast<size_t>(corpo.size()), tipo.toStdString(),
                             [enviado](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset < enviado.size())
                                     sink.write(enviado.data() + offset, enviado.size() - offset);
                                 // false: cpp-httplib gives up on the reply and closes the connection.
                                 return false;
                             });
}

} // namespace

struct Distribuidor::Impl {
    // `m` guards falhas, registro, liberacoes and parando; `cv` wakes held replies and timed
    // waits.
    Opcoes opcoes;
    EstadoDistribuidor estado;
    std::unique_ptr<httplib::Server> servidor;
    std::thread linha;
    // Kept after Para, so a later Inicia binds the same port instead of picking a new one.
    int porta = 0;
    // Set after the first successful load, so the data folder is read only once.
    bool carregado = false;

    mutable std::mutex m;
    std::condition_variable cv;
    std::vector<Falha> falhas;
    std::vector<RequisicaoRecebida> registro;
    // A generation counter: each release bumps it, and a held reply waits for it to move past the
    // value it saw on arrival.
    quint64 liberacoes = 0;
    bool parando = false;

    Distribuidor& dono;

    Impl(Distribuidor& d, Opcoes o)
        : opcoes(std::move(o)), estado(opcoes.pastaDados), porta(opcoes.porta), dono(d) {}

    void Registra(httplib::Server& s);
    void Atende(const httplib::Request& req, httplib::Response& res);
    Falha TomaFalha(const QString& script);
    void Segura(int atrasoMs);
    // Waits `ms` unless the stand-in stops first; false when it is stopping.
    bool EsperaOuPara(int ms);
    std::optional<QByteArray> Arquivo(const RequisicaoRecebida& r, QString& tipo) const;
};

void Distribuidor::Impl::Registra(httplib::Server& s) {
    // Each connection carries a single request.
    s.set_keep_alive_max_count(1);
    s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        RequisicaoRecebida r;
        r.metodo = QString::fromStdString(req.method);
        r.caminho = QString::fromStdString(req.path);
        for (const auto& [k, v] : req.headers)
            if (!CabecalhoInterno(k))
                r.cabecalhos.append({QString::fromStdString(k), QString::fromLatin1(v)});
        tlRecebida = std::move(r);
        // The request object is the server's own and not const; the handler reads the body itself,
        // so cpp-httplib must neither parse the multipart form (it drops each part's headers) nor
        // see Accept-Encoding (it would compress on its own).
        auto& mutavel = const_cast<httplib::Request&>(req);
        if (mutavel.is_multipart_form_data()) {
            mutavel.headers.erase("Content-Type");
            mutavel.headers.emplace("Content-Type", "application/octet-stream");
        }
        mutavel.headers.erase("Accept-Encoding");
        // Unhandled lets routing go on to the catch-all handler on this same thread.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto atende = [this](const httplib::Request& req, httplib::Response& res) { Atende(req, res); };
    // A catch-all pattern for GET and POST; other methods are not routed here.
    s.Get(".*", atende);
    s.Post(".*", atende);
}

// The caller holds `m`. A switch with an empty script matches every request. A positive `vezes`
// counts down and removes the switch when it reaches zero, so vezes 2 applies twice; zero or less
// never expires it. The copy is taken before the count drops, so it still shows the old count.
Falha Distribuidor::Impl::TomaFalha(const QString& script) {
    for (auto it = falhas.begin(); it != falhas.end(); ++it) {
        if (!it->script.isEmpty() && it->script != script) continue;
            // gcc 12 takes the std::optional<QByteArray> inside for uninitialised when it is copied
            // here (its known false positive with optional members, bug 80635).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
        Falha f = *it;
#pragma GCC diagnostic pop
        if (it->vezes > 0 && --it->vezes == 0) falhas.erase(it);
        return f;
    }
    // With no match, a default Falha gives the normal reply.
    return Falha{};
}

// Only a release that happens after this reply starts waiting lets it go, because the generation
// is read on entry. Para lets it go as well. Falha::Segura waits with no limit; any other delay
// ends early on either event.
void Distribuidor::Impl::Segura(int atrasoMs) {
    std::unique_lock lk(m);
    const quint64 geracao = liberacoes;
    auto solto = [&] { return parando || liberacoes != geracao; };
    if (atrasoMs == Falha::Segura)
        cv.wait(lk, solto);
    else
        cv.wait_for(lk, std::chrono::milliseconds(atrasoMs), solto);
}

bool Distribuidor::Impl::EsperaOuPara(int ms) {
    std::unique_lock lk(m);
    // Zero or a negative delay does not wait, but it still reports whether a stop is under way.
    if (ms > 0) cv.wait_for(lk, std::chrono::milliseconds(ms), [this] { return parando; });
    return !parando;
}

std::optional<QByteArray> Distribuidor::Impl::Arquivo(const RequisicaoRecebida& r, QString& tipo) const {
    if (opcoes.pastaDados.isEmpty()) return std::nullopt;
    // The leading '/' is dropped, and every path segment must pass NomeSeguro before the pieces
    // are joined under arquivos/.
    const QStringList partes = r.caminho.mid(1).split(QLatin1Char('/'));
    for (const QString& p : partes)
        if (!NomeSeguro(p)) return std::nullopt;
    QFile f(opcoes.pastaDados + QStringLiteral("/arquivos/") + partes.join(QLatin1Char('/')));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    tipo = TipoArquivo(f.fileName());
    return f.readAll();
}

void Distribuidor::Impl::Atende(const httplib::Request& req, httplib::Response& res) {
    // The thread-local is emptied after the move, so a later request on this thread cannot find
    // stale data.
    RequisicaoRecebida r = std::move(tlRecebida);
    tlRecebida = {};
    r.corpo = QByteArray(req.body.data(), static_cast<qsizetype>(req.body.size()));
    // This header was captured before the hook replaced it, so a multipart body is still
    // recognised here.
    const QByteArray tipo = r.Cabecalho(QStringLiteral("Content-Type")).toLatin1();
    if (tipo.startsWith("multipart/form-data")) {
        LeMultipart(tipo, r.corpo, r.partes);
        for (const auto& p : r.partes)
            if (!p.arquivo) r.campos.append({p.nome, p.Texto()});
    } else if (tipo.startsWith("application/x-www-form-urlencoded")) {
        r.campos = LeUrlEncoded(r.corpo);
    }

    if (r.caminho.startsWith(QLatin1String(CaminhoControle))) {
        // Only from this machine, whatever address the server listens on.
        if (req.remote_addr != "127.0.0.1" && req.remote_addr != "::1") {
            res.status = 403;
            return;
        }
        const RespostaControle rc = AtendeControle(dono, r);
        res.status = rc.status;
        res.set_content(rc.corpo.toStdString(), rc.tipo.toStdString());
        return;
    }

    Falha falha;
    {
        std::lock_guard lk(m);
        // Recording and taking the switch under one lock keeps the record in the same order in
        // which switches are consumed.
        registro.push_back(r);
        falha = TomaFalha(r.Script());
    }
    // Waiting outside the lock lets other requests, including the control call that releases this
    // one, go on.
    if (falha.atrasoMs != 0) Segura(falha.atrasoMs);
    // The table is switched after recording, so the record shows the table the client asked for.
    if (!falha.outraTabela.isEmpty()) TrocaTabela(r, falha.outraTabela);

    QByteArray corpo;
    QString tipoResposta = QString::fromLatin1(TipoTexto);
    int status = falha.status;
    // A switch's body wins over everything, whatever its status.
    if (falha.corpo) {
        corpo = *falha.corpo;
    } else if (status < 400) {
        std::optional<QByteArray> normal =
            r.metodo == QLatin1String("POST") ? RespondeScript(estado, r) : Arquivo(r, tipoResposta);
        // Product photos are tried only for GET requests that found no file, and they are always
        // served as JPEG.
        if (!normal && r.metodo != QLatin1String("POST") && (normal = FotoProduto(estado, r.caminho)))
            tipoResposta = QStringLiteral("image/jpeg");
        if (normal)
            corpo = *normal;
        else
            status = 404;
    }
    if (status >= 400 && !falha.corpo)
        corpo = "<html><body><h1>" + QByteArray::number(status) + "</h1></body></html>";

    if (falha.inundacao != Falha::Inundacao::Nenhuma) {
        res.status = status;
        RespondeSemFim(res, falha.inundacao, corpo, falha.intervaloGotaMs,
                       [this](int ms) { return EsperaOuPara(ms); });
        return;
    }
    const QByteArray aceita = r.Cabecalho(QStringLiteral("Accept-Encoding")).toLatin1();
    // Sent with a gzip header whatever the client accepts. For example, 800 compressed bytes go
    // out as 400.
    if (falha.gzipTruncado) {
        corpo = Comprime(corpo, "gzip");
        corpo.truncate(corpo.size() / 2);
        res.set_header("Content-Encoding", "gzip");
    } else if (!falha.codificacao.isEmpty() && ClienteAceita(aceita, falha.codificacao)) {
        corpo = Comprime(corpo, falha.codificacao);
        res.set_header("Content-Encoding", falha.codificacao.toStdString());
    }
    res.status = status;
    // The cut applies after compression, so `cortaAposBytes` counts compressed bytes.
    if (falha.cortaAposBytes >= 0) return Corta(res, corpo, falha.cortaAposBytes, tipoResposta);
    res.set_content(corpo.toStdString(), tipoResposta.toStdString());
}

Distribuidor::Distribuidor() : Distribuidor(Opcoes{}) {}

Distribuidor::Distribuidor(Opcoes opcoes) : d(std::make_unique<Impl>(*this, std::move(opcoes))) {}

Distribuidor::~Distribuidor() {
    Para();
}

bool Distribuidor::Inicia(QString* erro) {
    // Already running is a success with nothing done.
    if (Ligado()) return true;
    // Read once: coming back from Desliga keeps what a test changed in memory.
    QString motivo;
    if (!d->carregado && !d->estado.Carrega(motivo)) {
        if (erro) *erro = motivo;
        return false;
    }
    d->carregado = true;
    auto servidor = std::make_unique<httplib::Server>();
    d->Registra(*servidor);
    const std::string host = d->opcoes.host.toStdString();
    if (d->porta == 0) {
        // A negative result from bind_to_any_port is turned into 0 so that the single check below
        // covers it.
        d->porta = servidor->bind_to_any_port(host);
        if (d->porta <= 0) d->porta = 0;
    } else if (!servidor->bind_to_port(host, d->porta)) {
        if (erro) *erro = QStringLiteral("não foi possível ouvir em %1:%2").arg(d->opcoes.host).arg(d->porta);
        return false;
    }
    if (d->porta == 0) {
        if (erro) *erro = QStringLiteral("nenhuma porta livre em %1").arg(d->opcoes.host);
        return false;
    }
    // `servidor` is set only after a successful bind, so Ligado stays false after any failure.
    d->servidor = std::move(servidor);
    d->linha = IniciaOuvinte(*d->servidor);
    return true;
}

// Sets `parando` and wakes every waiter so that held and dripping replies finish, then stops the
// server and joins the listening thread. Ports, switches, the record and the data all stay.
void Distribuidor::Para() {
    if (!d->servidor) return;
    {
        std::lock_guard lk(d->m);
        d->parando = true;
    }
    d->cv.notify_all();
    d->servidor->stop();
    if (d->linha.joinable()) d->linha.join();
    d->servidor.reset();
    std::lock_guard lk(d->m);
    // Cleared after the join so the waits of a later Inicia work again.
    d->parando = false;
}

bool Distribuidor::Ligado() const {
    return d->servidor != nullptr;
}

int Distribuidor::Porta() const {
    return d->porta;
}

QString Distribuidor::UrlBase() const {
    return QStringLiteral("http://%1:%2/").arg(d->opcoes.host).arg(d->porta);
}

QString Distribuidor::UrlScripts() const {
    // UrlBase already ends in '/', and mid(1) drops CaminhoScripts' first character.
    return UrlBase() + CaminhoScripts.mid(1);
}

void Distribuidor::DefineFalha(const Falha& falha) {
    std::lock_guard lk(d->m);
    // Appended at the end, so switches defined earlier are matched first.
    d->falhas.push_back(falha);
}

void Distribuidor::LimpaFalhas() {
    {
        std::lock_guard lk(d->m);
        d->falhas.clear();
    }
    // Clearing the switches also lets go of replies already held.
    LiberaRespostas();
}

void Distribuidor::LiberaRespostas() {
    {
        std::lock_guard lk(d->m);
        // Replies that arrive after this bump read the new value and are not released by it.
        ++d->liberacoes;
    }
    d->cv.notify_all();
}

std::vector<RequisicaoRecebida> Distribuidor::Requisicoes() const {
    std::lock_guard lk(d->m);
    // Returns a copy taken under the lock.
    return d->registro;
}

std::optional<RequisicaoRecebida> Distribuidor::UltimaRequisicao(const QString& script) const {
    std::lock_guard lk(d->m);
    // Searches from the newest request backwards.
    for (auto it = d->registro.rbegin(); it != d->registro.rend(); ++it)
        if (script.isEmpty() || it->Script() == script) return *it;
    return std::nullopt;
}

void Distribuidor::LimpaRequisicoes() {
    std::lock_guard lk(d->m);
    // Switches and held replies are not affected.
    d->registro.clear();
}

EstadoDistribuidor& Distribuidor::Estado() {
    // Returns the live state that the scripts and photos are answered from.
    return d->estado;
}
