#pragma once
// The GET of a file download as the download clients always sent it: their own user agent and
// headers, and never the proxy settings.
#include "net/RequisicaoHTTP.h"

inline constexpr char AgenteDownload[] = "Mozilla/3.0 (compatible; Indy Library)";

// A GET of `endereco` with Pragma and Cache-Control "no-cache", the download user agent and
// `cabecalhos` added, going direct whatever the proxy settings say.
RequisicaoHTTP RequisicaoDownload(const QString& endereco,
                                  const QList<QPair<QByteArray, QByteArray>>& cabecalhos, int tempoConexaoMs,
                                  int tempoLeituraMs);
