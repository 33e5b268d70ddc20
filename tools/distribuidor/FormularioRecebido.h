#pragma once
// Reading the bodies the client posts. cpp-httplib parses multipart forms itself but keeps
// neither each part's headers nor undoes quoted-printable, so the stand-in reads them here.
#include "tools/distribuidor/RequisicaoRecebida.h"

QByteArray DecodificaQuotedPrintable(const QByteArray& bytes);

// Splits a multipart/form-data body by the boundary of its Content-Type; false when malformed.
bool LeMultipart(const QByteArray& tipoConteudo, const QByteArray& corpo, std::vector<ParteRecebida>& partes);

// name=value pairs of an application/x-www-form-urlencoded body, values read as Windows-1252.
CabecalhosRecebidos LeUrlEncoded(const QByteArray& corpo);
