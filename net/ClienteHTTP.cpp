#include "net/ClienteHTTP.h"

#include "common/Interacao.h"
#include "net/CorpoHTTP.h"

#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>

namespace {

// How often the window is painted while a request waits.
constexpr int IntervaloJanelaMs = 50;
// Headers are read into nothing but the status line; this only stops an endless stream of them.
constexpr qint64 LimiteCabecalhosBytes = 256 * 1024;

void IniciaBiblioteca() {
    static const bool iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciada;
}

// State the callbacks share with the wait loop.
struct Transferencia {
    CURL* easy = nullptr;
    const RequisicaoHTTP* req = nullptr;
    RespostaHTTP* resposta = nullptr;
    QByteArray linhaStatus;
    QElapsedTimer atividade; // since the last byte moved
    qint64 bytesCabecalhos = 0;
    bool falhaEscrita = false;
    bool excedeuLimite = false;
    char bufferErro[CURL_ERROR_SIZE] = {};
};

size_t RecebeCabecalho(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    t->bytesCabecalhos += static_cast<qint64>(tamanho * n);
    if (t->bytesCabecalhos > LimiteCabecalhosBytes) {
        t->excedeuLimite = true;
        return 0;
    }
    const QByteArray linha(dados, static_cast<qsizetype>(tamanho * n));
    // Every response's status line passes here (an interim 100, a proxy's own reply): the last wins.
    if (linha.startsWith("HTTP/")) t->linhaStatus = linha.trimmed();
    t->atividade.restart();
    return tamanho * n;
}

size_t RecebeCorpo(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    const auto total = static_cast<qsizetype>(tamanho * n);
    t->atividade.restart();
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // An error page is not the reply: it must not land in the caller's buffer or file.
    if (status < 200 || status >= 300) return tamanho * n;
    // Counted before the bytes are kept, so neither memory nor disk ever holds more than the limit.
    const qint64 limite = t->req->limiteBytes;
    if (limite > 0 && t->resposta->bytesRecebidos + total > limite) {
        t->excedeuLimite = true;
        return 0;
    }
    t->resposta->bytesRecebidos += total;
    QIODevice* destino = t->req->destino;
    if (!destino) {
        t->resposta->corpo.append(dados, total);
    } else if (destino->write(dados, total) != total) {
        t->falhaEscrita = true;
        return 0;
    }
    return tamanho * n;
}

void AplicaOpcoes(CURL* e, const RequisicaoHTTP& req, Transferencia& t) {
    // libcurl copies every string option, so temporaries are enough.
    curl_easy_setopt(e, CURLOPT_URL, req.url.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.bufferErro);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Addresses may come from the server (XML, photos): never let one read a local file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!req.certificadosConfiaveis.isEmpty())
        curl_easy_setopt(e, CURLOPT_CAINFO, QFile::encodeName(req.certificadosConfiaveis).constData());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.tempoConexaoMs));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, RecebeCabecalho);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, RecebeCorpo);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (!req.agenteUsuario.isEmpty()) curl_easy_setopt(e, CURLOPT_USERAGENT, req.agenteUsuario.constData());
    // Any value enables decoding; the Accept-Encoding actually sent is the caller's header.
    if (req.descomprime) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");

    // An empty host switches the proxy off, the environment's http_proxy included.
    curl_easy_setopt(e, CURLOPT_PROXY, req.proxy ? req.proxy->host.toUtf8().constData() : "");
    if (!req.proxy) return;
    curl_easy_setopt(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    curl_easy_setopt(e, CURLOPT_PROXYPORT, static_cast<long>(req.proxy->porta));
    if (req.proxy->usuario.isEmpty()) return;
    // Basic only, so the credentials travel with the first request.
    curl_easy_setopt(e, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, req.proxy->usuario.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, req.proxy->senha.toUtf8().constData());
}

// Runs the transfer to its end, painting the window meanwhile. Returns the loop's own error
// (read time-out, cancel), empty when libcurl decided the end.
QString Espera(CURLM* multi, Interacao& ui, Transferencia& t) {
    const RequisicaoHTTP& req = *t.req;
    RespostaHTTP& r = *t.resposta;
    QElapsedTimer desdeJanela;
    desdeJanela.start();
    QElapsedTimer desdeInicio;
    desdeInicio.start();
    t.atividade.start();
    bool conectado = false;
    curl_off_t enviados = 0;
    qint64 ultimoProgresso = -1;
    for (;;) {
        int rodando = 0;
        const CURLMcode mc = curl_multi_perform(multi, &rodando);
        if (mc != CURLM_OK) return QString::fromUtf8(curl_multi_strerror(mc));
        if (t.falhaEscrita || t.excedeuLimite || rodando == 0) return {};
        if (req.prazoMs > 0 && desdeInicio.elapsed() >= req.prazoMs) {
            r.excedeuPrazo = true;
            return TextoSemRespostaATempo;
        }

        if (!conectado) {
            curl_off_t tempo = 0;
            curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &tempo);
            if (tempo > 0) {
                conectado = true;
                t.atividade.restart(); // the read time-out counts from the connection
            }
        }
        curl_off_t up = 0;
        curl_easy_getinfo(t.easy, CURLINFO_SIZE_UPLOAD_T, &up);
        if (up != enviados) {
            enviados = up;
            t.atividade.restart();
        }
        if (conectado && req.tempoLeituraMs > 0 && t.atividade.elapsed() >= req.tempoLeituraMs)
            return QStringLiteral("Read timed out after %1 ms").arg(req.tempoLeituraMs);
        if (req.progresso && r.bytesRecebidos != ultimoProgresso) {
            ultimoProgresso = r.bytesRecebidos;
            curl_off_t total = -1;
            curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            if (!req.progresso(r.bytesRecebidos, total > 0 ? total : 0)) {
                r.cancelado = true;
                return QStringLiteral("Transfer cancelled");
            }
        }

        curl_multi_poll(multi, nullptr, 0, IntervaloJanelaMs, nullptr);
        if (desdeJanela.elapsed() >= IntervaloJanelaMs) {
            ui.MantemJanelaViva();
            desdeJanela.restart();
        }
    }
}

// Turns how the transfer ended into the result.
void Conclui(CURLM* multi, Transferencia& t, const QString& erroProprio) {
    RespostaHTTP& r = *t.resposta;
    CURLcode resultado = CURLE_OK;
    int restantes = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &restantes))
        if (m->msg == CURLMSG_DONE && m->easy_handle == t.easy) resultado = m->data.result;

    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t anunciado = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
    r.status = static_cast<int>(status);
    r.linhaStatus = QString::fromLatin1(t.linhaStatus);

    if (!erroProprio.isEmpty()) {
        r.erro = erroProprio;
    } else if (t.excedeuLimite) {
        r.excedeuLimite = true;
        r.erro = TextoRespostaExcedeLimite(t.bytesCabecalhos > LimiteCabecalhosBytes ? LimiteCabecalhosBytes
                                                                                     : t.req->limiteBytes);
    } else if (t.falhaEscrita) {
        r.erro = QStringLiteral("Failed writing received data: %1").arg(t.req->destino->errorString());
    } else if (status >= 400 || (resultado == CURLE_OK && (status < 200 || status >= 300))) {
        // What an HTTP error reports is its status line, also when the peer then resets the
        // connection (a proxy refusing a POST closes before reading the body).
        r.erro = r.linhaStatus.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : r.linhaStatus;
    } else if (resultado != CURLE_OK) {
        const QString detalhe = QString::fromLocal8Bit(t.bufferErro).trimmed();
        r.erro = detalhe.isEmpty() ? QString::fromUtf8(curl_easy_strerror(resultado)) : detalhe;
    } else {
        r.ok = true;
        // A short transfer may end between two reports: the last one always says where it ended.
        if (t.req->progresso) t.req->progresso(r.bytesRecebidos, anunciado > 0 ? anunciado : 0);
    }
}

} // namespace

QString TextoRespostaExcedeLimite(qint64 limiteBytes) {
    constexpr qint64 MB = 1 << 20;
    const QString tamanho = limiteBytes >= MB ? QStringLiteral("%1 MB").arg(limiteBytes / MB)
                                              : QStringLiteral("%1 KB").arg(limiteBytes / 1024);
    return QStringLiteral("Resposta do servidor excede o limite de ") + tamanho;
}

RespostaHTTP ExecutaRequisicao(Interacao& ui, const RequisicaoHTTP& req) {
    IniciaBiblioteca();
    RespostaHTTP r;
    EasyCurl easy(curl_easy_init());
    MultiCurl multi(curl_multi_init());
    if (!easy || !multi) {
        r.erro = QStringLiteral("libcurl could not be initialised");
        return r;
    }
    CURL* e = easy.get();
    Transferencia t;
    t.easy = e;
    t.req = &req;
    t.resposta = &r;
    AplicaOpcoes(e, req, t);

    // Declared after the handles, so freed before them (the mime unbinds itself from the easy handle).
    const ListaCurl cabecalhos = MontaCabecalhos(req);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, cabecalhos.get());
    MimeCurl mime;
    const QByteArray corpoUrlEncoded = MontaUrlEncoded(req.camposUrlEncoded);
    switch (req.corpo) {
    case RequisicaoHTTP::Corpo::Nenhum:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case RequisicaoHTTP::Corpo::Multipart:
        mime = MontaMultipart(e, req.formulario, r.erro);
        if (!mime) return r;
        curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
        break;
    case RequisicaoHTTP::Corpo::UrlEncoded:
        // Not copied by libcurl: it lives until the transfer ends below.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpoUrlEncoded.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, corpoUrlEncoded.constData());
        break;
    }

    curl_multi_add_handle(multi.get(), e);
    const QString erroProprio = Espera(multi.get(), ui, t);
    Conclui(multi.get(), t, erroProprio);
    curl_multi_remove_handle(multi.get(), e);
    return r;
}
