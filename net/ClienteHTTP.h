#pragma once
// The HTTP engine: one libcurl handle per request, freed before returning, driven by a multi
// loop that keeps the window painted while it waits.
#include "net/RequisicaoHTTP.h"

class Interacao;

// Never throws: a transport failure, an HTTP error status or a cancel comes back in the result.
RespostaHTTP ExecutaRequisicao(Interacao& ui, const RequisicaoHTTP& req);

// Why an exchange failed when the server sent too much or took too long, as the user reads it.
QString TextoRespostaExcedeLimite(qint64 limiteBytes);
inline const QString TextoSemRespostaATempo = QStringLiteral("Servidor não respondeu a tempo");
