#pragma once
// The GET of a file download as the download clients always sent it: their own user agent and
// headers, and never the proxy settings.
#include "net/RequisicaoHTTP.h"

inline constexpr char AgenteDownload[] = "Mozilla/3.0 (compatible; Indy Library)";

// The bounds of one download: the most it may write, and the longest it may take in all (scaled
// like the network's time-outs). Each with ample room over the largest real file of its kind.
struct LimiteDownload {
    qint64 bytes;
    int prazoMs;
};

namespace LimitesDownload {
inline constexpr qint64 MB = 1024 * 1024;
inline constexpr LimiteDownload Foto{20 * MB, 60 * 1000};
inline constexpr LimiteDownload XmlNota{20 * MB, 120 * 1000};
inline constexpr LimiteDownload Assinatura{64 * 1024, 60 * 1000};
inline constexpr LimiteDownload Atualizacao{512 * MB, 30 * 60 * 1000};
inline constexpr LimiteDownload FerramentaSuporte{256 * MB, 30 * 60 * 1000};
} // namespace LimitesDownload

// A GET of `endereco` with Pragma and Cache-Control "no-cache", the download user agent and
// `cabecalhos` added, going direct whatever the proxy settings say, within `limite`.
RequisicaoHTTP RequisicaoDownload(const QString& endereco,
                                  const QList<QPair<QByteArray, QByteArray>>& cabecalhos, int tempoConexaoMs,
                                  int tempoLeituraMs, const LimiteDownload& limite);
