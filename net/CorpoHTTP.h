#pragma once
// The request's headers and body as libcurl takes them.
#include "net/CurlRecursos.h"
#include "net/RequisicaoHTTP.h"

// Exactly the caller's headers; curl's own Accept and Expect are taken away.
ListaCurl MontaCabecalhos(const RequisicaoHTTP& req);

// The multipart body: text parts quoted-printable, files binary. Null, with the reason, when a
// file cannot be read.
MimeCurl MontaMultipart(CURL* easy, const FormularioHTTP& form, QString& erro);

// name=value pairs joined with "&", each percent-encoded from Windows-1252.
QByteArray MontaUrlEncoded(const QList<QPair<QString, QString>>& campos);
