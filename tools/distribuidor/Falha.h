#pragma once
// A switch that changes how the stand-in answers, for the faults a real network and a real
// distributor produce. Fields combine: a delayed, compressed "-9" is one Falha.
#include <QByteArray>
#include <QString>
#include <optional>

struct Falha {
    QString script;                  // last path segment it applies to; empty = every request
    std::optional<QByteArray> corpo; // replaces the normal reply (Windows-1252 bytes): "N", "-9", ""
    int status = 200;                // an HTTP error status such as 500
    int atrasoMs = 0;                // wait before answering; Segura = until LiberaRespostas()
    QByteArray codificacao;          // "gzip" or "deflate", used when the client accepts it
    int vezes = -1;                  // requests it applies to; -1 = until cleared
    // The connection is closed after this many bytes of the body, the full length announced;
    // -1 = the whole reply goes.
    int cortaAposBytes = -1;
    // The body gzip-compressed and cut in half, sent as gzip whatever the client accepts.
    bool gzipTruncado = false;
    // A table request answered with the rows of this table instead (JSON of another table).
    QString outraTabela;
    // A reply that never ends, as a hostile server or one on the path sends it. Each goes on until
    // the client hangs up or the stand-in stops.
    enum class Inundacao {
        Nenhuma,
        BombaGzip,     // gzip of endless blanks: about 1 KB on the wire per MB decoded
        CorpoSemFim,   // endless blanks, chunked
        Gotejamento,   // the reply, then one blank every `intervaloGotaMs`
        ArquivoEnorme, // announces 4 GB and sends blanks until the client hangs up
    };
    Inundacao inundacao = Inundacao::Nenhuma;
    int intervaloGotaMs = 2000;

    static constexpr int Segura = -1;
};
