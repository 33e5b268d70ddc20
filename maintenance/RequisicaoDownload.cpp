/*
 * Builds the common GET for the download clients: caching disabled, a fixed user agent, and the
 * caller's time-outs and bounds.
 */
#include "maintenance/RequisicaoDownload.h"

#include "net/TemposRede.h"

RequisicaoHTTP RequisicaoDownload(const QString& endereco,
                                  const QList<QPair<QByteArray, QByteArray>>& cabecalhos, int tempoConexaoMs,
                                  int tempoLeituraMs, const LimiteDownload& limite) {
    RequisicaoHTTP req;
    req.url = endereco;
    req.corpo = RequisicaoHTTP::Corpo::Nenhum;
    req.agenteUsuario = AgenteDownload;
    req.cabecalhos = cabecalhos;
    // Appended after the caller's headers, so they are sent whatever the caller passes.
    req.cabecalhos.append(qMakePair(QByteArray("Pragma"), QByteArray("no-cache")));
    req.cabecalhos.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache")));
    req.tempoConexaoMs = tempoConexaoMs;
    req.tempoLeituraMs = tempoLeituraMs;
    // Only the overall deadline is scaled here; the callers scale their read time-out themselves
    // with TempoRede.
    req.prazoMs = TempoRede(limite.prazoMs);
    req.limiteBytes = limite.bytes;
    req.proxy.reset();
    return req;
}
