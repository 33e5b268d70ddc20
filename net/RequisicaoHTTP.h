#pragma once
// One HTTP request as the client describes it, and what came back. The engine that carries it
// (ClienteHTTP.h) adds nothing of its own: every header, time-out and proxy setting is here.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

// One part of a multipart form: a text field (sent quoted-printable) or a file.
struct ParteFormulario {
    QString nome;
    QString valor;   // text field
    QString caminho; // file part: the file read when the request is sent
    QByteArray tipo; // file part: its content type
    bool arquivo = false;
};

// Parts in the order they are added; a name may repeat and an empty value is still a part.
class FormularioHTTP {
  public:
    void AdicionaCampo(const QString& nome, const QString& valor);
    void AdicionaArquivo(const QString& nome, const QString& caminho, const QByteArray& tipo);
    const std::vector<ParteFormulario>& Partes() const { return partes_; }

  private:
    std::vector<ParteFormulario> partes_;
};

struct ProxyHTTP {
    QString host;
    int porta = 0;
    QString usuario, senha; // offered at once (basic) when a user name is set
};

struct RequisicaoHTTP {
    enum class Corpo { Nenhum, Multipart, UrlEncoded }; // Nenhum is a GET

    QString url;
    Corpo corpo = Corpo::Nenhum;
    FormularioHTTP formulario;
    QList<QPair<QString, QString>> camposUrlEncoded; // name=value lines, joined with "&"

    QList<QPair<QByteArray, QByteArray>> cabecalhos; // exactly these, nothing added
    QByteArray tipoConteudo;                         // for a urlencoded body; multipart sets its own
    QByteArray agenteUsuario;                        // empty: no User-Agent header

    int tempoConexaoMs = 5000;
    int tempoLeituraMs = 0; // longest wait for the next byte once connected; 0 = none
    // The whole exchange, connection included, ends by this time whatever trickles in: a read
    // time-out alone restarts at every byte. 0 = none.
    int prazoMs = 10 * 60 * 1000;
    // Most body bytes accepted, counted after decoding (a small compressed reply can decode to
    // gigabytes) and whether they go to memory or to `destino`. 0 = none.
    qint64 limiteBytes = 16LL << 20;
    bool descomprime = false; // decode a gzip/deflate reply; otherwise the bytes are kept as sent
    std::optional<ProxyHTTP> proxy;
    // PEM file of the authorities trusted for https instead of the system's; empty = the system's.
    // Certificates are always checked.
    QString certificadosConfiaveis;

    QIODevice* destino = nullptr; // when set, a successful body goes here instead of into memory
    // Called from the wait loop as bytes arrive (total 0 when the server announces none);
    // returning false cancels the transfer.
    std::function<bool(qint64 recebidos, qint64 total)> progresso;
};

struct RespostaHTTP {
    bool ok = false;     // a 2xx reply arrived whole
    int status = 0;      // HTTP status, 0 when none arrived
    QString linhaStatus; // "HTTP/1.1 500 Internal Server Error"
    QByteArray corpo;    // body of a 2xx reply (empty when it went to the destination device)
    QString erro;        // transport error: the library's message, or the status line
    bool cancelado = false;
    bool excedeuLimite = false; // the reply grew past limiteBytes: refused, not a transport fault
    bool excedeuPrazo = false;  // prazoMs ran out
    qint64 bytesRecebidos = 0;

    // The body as the client reads it: Windows-1252, whatever charset the reply declares.
    QString Texto() const;
};
