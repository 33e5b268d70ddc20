#include "net/ClienteHTTP.h"

#include "common/Interacao.h"
#include "common/Win1252.h"
#include "net/QuotedPrintable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

// How often the window is painted while a request waits.
constexpr int IntervaloJanelaMs = 50;

struct LiberaEasy {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaMulti {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct LiberaMime {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Lista = std::unique_ptr<curl_slist, LiberaLista>;

void Acrescenta(Lista& lista, const QByteArray& linha) {
    curl_slist* nova = curl_slist_append(lista.get(), linha.constData());
    if (nova) {
        (void)lista.release();
        lista.reset(nova);
    }
}

void IniciaBiblioteca() {
    static const bool iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciada;
}

// State the callbacks share with the wait loop.
struct Transferencia {
    CURL* easy = nullptr;
    QIODevice* destino = nullptr;
    RespostaHTTP* resposta = nullptr;
    QByteArray linhaStatus;
    QElapsedTimer atividade; // since the last byte moved
    bool falhaEscrita = false;
};

size_t RecebeCabecalho(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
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
    t->resposta->bytesRecebidos += total;
    if (!t->destino) {
        t->resposta->corpo.append(dados, total);
        return tamanho * n;
    }
    if (t->destino->write(dados, total) != total) {
        t->falhaEscrita = true;
        return 0;
    }
    return tamanho * n;
}

QByteArray CorpoUrlEncoded(const QList<QPair<QString, QString>>& campos) {
    QByteArray r;
    for (const auto& [nome, valor] : campos) {
        if (!r.isEmpty()) r.append('&');
        r.append(QUrl::toPercentEncoding(QString::fromLatin1(ParaWin1252(nome))));
        r.append('=');
        r.append(ParaWin1252(valor).toPercentEncoding());
    }
    return r;
}

// Builds the multipart body; on failure returns null and says why.
curl_mime* MontaMultipart(CURL* easy, const FormularioHTTP& form, QString& erro) {
    std::unique_ptr<curl_mime, LiberaMime> mime(curl_mime_init(easy));
    for (const auto& p : form.Partes()) {
        curl_mimepart* parte = curl_mime_addpart(mime.get());
        curl_mime_name(parte, ParaWin1252(p.nome).constData());
        Lista cab;
        if (p.arquivo) {
            QFile f(p.caminho);
            if (!f.open(QIODevice::ReadOnly)) {
                erro = QStringLiteral("Cannot open file \"%1\". %2").arg(p.caminho, f.errorString());
                return nullptr;
            }
            const QByteArray bytes = f.readAll();
            curl_mime_data(parte, bytes.constData(), static_cast<size_t>(bytes.size()));
            curl_mime_filename(parte, ParaWin1252(QFileInfo(p.caminho).fileName()).constData());
            curl_mime_type(parte, p.tipo.constData());
            Acrescenta(cab, "Content-Transfer-Encoding: binary");
        } else {
            // Encoded here: libcurl's own encoder would send the request chunked.
            const QByteArray qp = CodificaQuotedPrintable(ParaWin1252(p.valor));
            curl_mime_data(parte, qp.constData(), static_cast<size_t>(qp.size()));
            curl_mime_type(parte, "text/plain");
            Acrescenta(cab, "Content-Transfer-Encoding: quoted-printable");
        }
        curl_mime_headers(parte, cab.release(), 1);
    }
    return mime.release();
}

QString MensagemCurl(CURLcode codigo, const char* buffer) {
    const QString detalhe = QString::fromLocal8Bit(buffer).trimmed();
    return detalhe.isEmpty() ? QString::fromUtf8(curl_easy_strerror(codigo)) : detalhe;
}

} // namespace

RespostaHTTP ExecutaRequisicao(Interacao& ui, const RequisicaoHTTP& req) {
    IniciaBiblioteca();
    RespostaHTTP r;
    std::unique_ptr<CURL, LiberaEasy> easy(curl_easy_init());
    std::unique_ptr<CURLM, LiberaMulti> multi(curl_multi_init());
    if (!easy || !multi) {
        r.erro = QStringLiteral("libcurl could not be initialised");
        return r;
    }
    CURL* e = easy.get();
    char bufferErro[CURL_ERROR_SIZE] = {};
    Transferencia t;
    t.easy = e;
    t.destino = req.destino;
    t.resposta = &r;

    const QByteArray url = req.url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, bufferErro);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Addresses may come from the server (XML, photos): never let one read a local file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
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
    const QByteArray proxyHost = req.proxy ? req.proxy->host.toUtf8() : QByteArray();
    const QByteArray proxyUser = req.proxy ? req.proxy->usuario.toUtf8() : QByteArray();
    const QByteArray proxySenha = req.proxy ? req.proxy->senha.toUtf8() : QByteArray();
    curl_easy_setopt(e, CURLOPT_PROXY, proxyHost.constData());
    if (req.proxy) {
        curl_easy_setopt(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        curl_easy_setopt(e, CURLOPT_PROXYPORT, static_cast<long>(req.proxy->porta));
        if (!proxyUser.isEmpty()) {
            // Basic only, so the credentials travel with the first request.
            curl_easy_setopt(e, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, proxySenha.constData());
        }
    }

    Lista cabecalhos;
    bool temAccept = false;
    for (const auto& [nome, valor] : req.cabecalhos) {
        if (nome.compare("Accept", Qt::CaseInsensitive) == 0) temAccept = true;
        Acrescenta(cabecalhos, nome + ": " + valor);
    }
    if (!temAccept) Acrescenta(cabecalhos, "Accept:"); // curl's "*/*" is not ours
    // Without this a large body waits a second for "100 Continue".
    Acrescenta(cabecalhos, "Expect:");

    std::unique_ptr<curl_mime, LiberaMime> mime;
    QByteArray corpoUrlEncoded;
    switch (req.corpo) {
    case RequisicaoHTTP::Corpo::Nenhum:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case RequisicaoHTTP::Corpo::Multipart:
        mime.reset(MontaMultipart(e, req.formulario, r.erro));
        if (!mime) return r;
        curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
        break;
    case RequisicaoHTTP::Corpo::UrlEncoded:
        corpoUrlEncoded = CorpoUrlEncoded(req.camposUrlEncoded);
        if (!req.tipoConteudo.isEmpty()) Acrescenta(cabecalhos, "Content-Type: " + req.tipoConteudo);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpoUrlEncoded.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, corpoUrlEncoded.constData());
        break;
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, cabecalhos.get());

    curl_multi_add_handle(multi.get(), e);
    QElapsedTimer desdeJanela;
    desdeJanela.start();
    t.atividade.start();
    bool conectado = false;
    curl_off_t enviados = 0;
    qint64 ultimoProgresso = -1;
    QString erroProprio;
    for (;;) {
        int rodando = 0;
        const CURLMcode mc = curl_multi_perform(multi.get(), &rodando);
        if (mc != CURLM_OK) {
            erroProprio = QString::fromUtf8(curl_multi_strerror(mc));
            break;
        }
        if (t.falhaEscrita || rodando == 0) break;

        if (!conectado) {
            curl_off_t tempo = 0;
            curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &tempo);
            if (tempo > 0) {
                conectado = true;
                t.atividade.restart(); // the read time-out counts from the connection
            }
        }
        curl_off_t up = 0;
        curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &up);
        if (up != enviados) {
            enviados = up;
            t.atividade.restart();
        }
        if (conectado && req.tempoLeituraMs > 0 && t.atividade.elapsed() >= req.tempoLeituraMs) {
            erroProprio = QStringLiteral("Read timed out after %1 ms").arg(req.tempoLeituraMs);
            break;
        }
        if (req.progresso && r.bytesRecebidos != ultimoProgresso) {
            ultimoProgresso = r.bytesRecebidos;
            curl_off_t total = -1;
            curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            if (!req.progresso(r.bytesRecebidos, total > 0 ? total : 0)) {
                r.cancelado = true;
                erroProprio = QStringLiteral("Transfer cancelled");
                break;
            }
        }

        curl_multi_poll(multi.get(), nullptr, 0, IntervaloJanelaMs, nullptr);
        if (desdeJanela.elapsed() >= IntervaloJanelaMs) {
            ui.MantemJanelaViva();
            desdeJanela.restart();
        }
    }

    CURLcode resultado = CURLE_OK;
    int restantes = 0;
    while (CURLMsg* m = curl_multi_info_read(multi.get(), &restantes))
        if (m->msg == CURLMSG_DONE && m->easy_handle == e) resultado = m->data.result;
    curl_multi_remove_handle(multi.get(), e);

    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.linhaStatus = QString::fromLatin1(t.linhaStatus);

    if (!erroProprio.isEmpty()) {
        r.erro = erroProprio;
    } else if (t.falhaEscrita) {
        r.erro = QStringLiteral("Failed writing received data: %1").arg(req.destino->errorString());
    } else if (status >= 400 || (resultado == CURLE_OK && (status < 200 || status >= 300))) {
        // What an HTTP error reports is its status line, also when the peer then resets the
        // connection (a proxy refusing a POST closes before reading the body).
        r.erro = r.linhaStatus.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : r.linhaStatus;
    } else if (resultado != CURLE_OK) {
        r.erro = MensagemCurl(resultado, bufferErro);
    } else {
        r.ok = true;
    }
    return r;
}
