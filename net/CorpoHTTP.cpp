/*
 * Turns a request description into libcurl's pieces: the header list, a multipart MIME body, or a
 * urlencoded byte string. Part names and field texts are converted to Windows-1252 before they are
 * sent.
 */
#include "net/CorpoHTTP.h"

#include "common/Win1252.h"
#include "net/QuotedPrintable.h"

#include <QFile>
#include <QFileInfo>

ListaCurl MontaCabecalhos(const RequisicaoHTTP& req) {
    ListaCurl lista;
    bool temAccept = false;
    for (const auto& [nome, valor] : req.cabecalhos) {
        if (nome.compare("Accept", Qt::CaseInsensitive) == 0) temAccept = true;
        Acrescenta(lista, nome + ": " + valor);
    }
    if (!temAccept) Acrescenta(lista, "Accept:"); // curl's "*/*" is not the caller's
    // Without this a large body waits a second for "100 Continue".
    Acrescenta(lista, "Expect:");
    // Multipart bodies get no header here, because libcurl adds its own Content-Type carrying the
    // boundary.
    if (req.corpo == RequisicaoHTTP::Corpo::UrlEncoded && !req.tipoConteudo.isEmpty())
        Acrescenta(lista, "Content-Type: " + req.tipoConteudo);
    return lista;
}

MimeCurl MontaMultipart(CURL* easy, const FormularioHTTP& form, QString& erro) {
    MimeCurl mime(curl_mime_init(easy));
    for (const auto& p : form.Partes()) {
        curl_mimepart* parte = curl_mime_addpart(mime.get());
        curl_mime_name(parte, ParaWin1252(p.nome).constData());
        ListaCurl cab;
        if (p.arquivo) {
            QFile f(p.caminho);
            if (!f.open(QIODevice::ReadOnly)) {
                erro = QStringLiteral("Cannot open file \"%1\". %2").arg(p.caminho, f.errorString());
                // A null MIME tells the caller to stop, with erro already set; the parts added so
                // far are freed together with mime.
                return nullptr;
            }
            const QByteArray bytes = f.readAll();
            // libcurl copies the bytes, so the local array may go out of scope; the whole file is
            // held in memory first.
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
        // The last argument hands ownership of the list to the part, which frees it, hence
        // release.
        curl_mime_headers(parte, cab.release(), 1);
    }
    return mime;
}

// For example, ("a","1") and ("b","x y") give a=1&b=x%20y; an empty list gives an empty body.
QByteArray MontaUrlEncoded(const QList<QPair<QString, QString>>& campos) {
    QByteArray r;
    for (const auto& [nome, valor] : campos) {
        if (!r.isEmpty()) r.append('&');
        r.append(ParaWin1252(nome).toPercentEncoding());
        r.append('=');
        r.append(ParaWin1252(valor).toPercentEncoding());
    }
    return r;
}
