/*
 * Implements the loopback file server on cpp-httplib. The constructor picks SSLServer or Server,
 * registers one GET handler for every path, binds a free port and hands the server to
 * IniciaOuvinte to run on a thread. Atende records each request under the mutex and picks a
 * delivery from the Publicacao flags. A held delivery blocks in EsperaLiberacao until Libera or
 * the destructor sets a flag. The destructor sets parando first, so blocked handlers return before
 * stop and join.
 */
#include "tests/maintenance/support/ServidorArquivos.h"
#include "tools/distribuidor/OuvinteHttp.h"

#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <thread>

// Every field from m down is guarded by m and shared between the test thread and the handler
// threads.
struct ServidorArquivos::Impl {
    std::unique_ptr<httplib::Server> servidor;
    std::thread linha;
    int porta = 0;
    bool https = false;

    mutable std::mutex m;
    std::condition_variable cv;
    std::map<std::string, Publicacao> arquivos;
    // Never reset, so one Libera lets current and later held deliveries through.
    bool liberado = false;
    bool parando = false;
    // The number of handlers blocked in EsperaLiberacao, which Segurando reads.
    int esperando = 0;
    int requisicoes = 0;
    std::string ultimoCaminho;
    httplib::Headers ultimosCabecalhos;

    void Atende(const httplib::Request& req, httplib::Response& res);
    // Returns false when the server is stopping, so the content provider aborts instead of sending
    // the rest.
    bool EsperaLiberacao() {
        std::unique_lock lk(m);
        ++esperando;
        cv.wait(lk, [this] { return liberado || parando; });
        --esperando;
        return !parando;
    }
};

void ServidorArquivos::Impl::Atende(const httplib::Request& req, httplib::Response& res) {
    Publicacao p;
    {
        std::lock_guard lk(m);
        // Counted before the lookup, so 404s count as requests too.
        ++requisicoes;
        ultimoCaminho = req.path;
        ultimosCabecalhos = req.headers;
        const auto it = arquivos.find(req.path);
        if (it == arquivos.end()) {
            res.status = 404;
            res.set_content("<html><body><h1>404</h1></body></html>", "text/html");
            return;
        }
        // The publication is copied out so that sending happens after the lock is released. A slow
        // or held delivery then cannot block the test's calls to Publica or Requisicoes.
        p = it->second;
    }
    // Shared so that the content-provider lambdas, which run after this function returns, keep the
    // bytes alive.
    auto bytes = std::make_shared<std::string>(p.bytes.toStdString());
    // For example, 200000 gives 100000, 1000 gives 500, and an odd 7 gives 3.
    const size_t metade = bytes->size() / 2;
    const char* tipo = "application/octet-stream";
    // Checked first, so cortada overrides segura and anunciaTamanho. It announces the full length,
    // sends half, and returning false aborts the connection.
    if (p.cortada) {
        res.set_content_provider(bytes->size(), tipo,
                                 [bytes, metade](size_t, size_t, httplib::DataSink& sink) {
                                     sink.write(bytes->data(), metade);
                                     return false; // drops the connection
                                 });
        return;
    }
    if (!p.segura) {
        if (p.anunciaTamanho) {
            res.set_content(*bytes, tipo);
            return;
        }
        res.set_chunked_content_provider(tipo, [bytes](size_t, httplib::DataSink& sink) {
            sink.write(bytes->data(), bytes->size());
            sink.done();
            return true;
        });
        return;
    }
    // Held: the first half, then the rest once the test lets it go.
    auto entrega = [this, bytes, metade, chunked = !p.anunciaTamanho](size_t offset,
                                                                      httplib::DataSink& sink) {
        // The first call sends the first half. The next call's offset is metade, so the rest
        // starts exactly there.
        if (offset == 0) return sink.write(bytes->data(), metade);
        if (!EsperaLiberacao()) return false;
        sink.write(bytes->data() + offset, bytes->size() - offset);
        // A chunked reply needs done() to send its terminating chunk.
        if (chunked) sink.done(); // a delivery with its length ends by itself
        return true;
    };
    if (p.anunciaTamanho)
        res.set_content_provider(
            bytes->size(), tipo,
            [entrega](size_t offset, size_t, httplib::DataSink& sink) { return entrega(offset, sink); });
    else
        res.set_chunked_content_provider(tipo, entrega);
}

ServidorArquivos::ServidorArquivos(std::optional<Tls> tls) : d(std::make_unique<Impl>()) {
    if (tls) {
        d->servidor = std::make_unique<httplib::SSLServer>(tls->certificado.toLocal8Bit().constData(),
                                                           tls->chave.toLocal8Bit().constData());
        d->https = true;
    } else {
        d->servidor = std::make_unique<httplib::Server>();
    }
    // An invalid server, such as one whose PEM files cannot be loaded, leaves porta at 0, so Ativo
    // reports false.
    if (!d->servidor->is_valid()) return;
    d->servidor->Get(".*",
                     [this](const httplib::Request& req, httplib::Response& res) { d->Atende(req, res); });
    // Only a positive port starts the listening thread. Otherwise linha stays unjoinable, and the
    // destructor skips the join.
    d->porta = d->servidor->bind_to_any_port("127.0.0.1");
    if (d->porta > 0) d->linha = IniciaOuvinte(*d->servidor);
}

// The order matters: release any blocked handler first, then stop the server, then join its
// thread.
ServidorArquivos::~ServidorArquivos() {
    {
        std::lock_guard lk(d->m);
        d->parando = true;
    }
    d->cv.notify_all();
    d->servidor->stop();
    if (d->linha.joinable()) d->linha.join();
}

bool ServidorArquivos::Ativo() const {
    return d->porta > 0;
}

QString ServidorArquivos::Url(const QString& caminho) const {
    return QStringLiteral("%1://127.0.0.1:%2/").arg(d->https ? "https" : "http").arg(d->porta) + caminho;
}

void ServidorArquivos::Publica(const QString& caminho, const Publicacao& p) {
    std::lock_guard lk(d->m);
    // The leading slash matches req.path in Atende. Publishing the same path again replaces the
    // earlier publication.
    d->arquivos["/" + caminho.toStdString()] = p;
}

void ServidorArquivos::Libera() {
    {
        std::lock_guard lk(d->m);
        d->liberado = true;
    }
    d->cv.notify_all();
}

bool ServidorArquivos::Segurando() const {
    std::lock_guard lk(d->m);
    return d->esperando > 0;
}

int ServidorArquivos::Requisicoes() const {
    std::lock_guard lk(d->m);
    return d->requisicoes;
}

QString ServidorArquivos::UltimoCaminho() const {
    std::lock_guard lk(d->m);
    return QString::fromStdString(d->ultimoCaminho);
}

QString ServidorArquivos::UltimoCabecalho(const QString& nome) const {
    std::lock_guard lk(d->m);
    const auto it = d->ultimosCabecalhos.find(nome.toStdString());
    return it == d->ultimosCabecalhos.end() ? QString() : QString::fromStdString(it->second);
}

// The values repeat every 251 bytes, which is not a power of two. For example, b[251] is 0 and
// b[256] is 5, so a copy shifted by a block size still differs from the original.
QByteArray ConteudoTeste(int tamanho) {
    QByteArray b(tamanho, Qt::Uninitialized);
    for (int i = 0; i < tamanho; ++i)
        b[i] = char(i % 251);
    return b;
}
