#pragma once
// A small file server for download tests, on loopback, over http or https. Each published file
// says how it is delivered: with or without its length, cut short, or held halfway until the test
// lets it go. Anything not published is a 404.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

struct Publicacao {
    QByteArray bytes;
    bool anunciaTamanho = true; // false: chunked, no Content-Length
    bool cortada = false;       // announces the whole length, sends half and drops the connection
    bool segura = false;        // sends half, then waits for Libera()
};

class ServidorArquivos {
  public:
    struct Tls {
        QString certificado, chave; // PEM files
    };
    explicit ServidorArquivos(std::optional<Tls> tls = std::nullopt);
    ~ServidorArquivos();

    bool Ativo() const;
    // "http(s)://127.0.0.1:<port>/" + caminho
    QString Url(const QString& caminho = {}) const;
    void Publica(const QString& caminho, const Publicacao& p);
    void Publica(const QString& caminho, const QByteArray& bytes) { Publica(caminho, Publicacao{bytes}); }
    // Lets every held delivery go on, now and later.
    void Libera();
    // A held delivery has sent its first half and waits.
    bool Segurando() const;

    int Requisicoes() const;
    QString UltimoCaminho() const;
    QString UltimoCabecalho(const QString& nome) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Bytes that differ from position to position, so that a shifted or cut copy shows.
QByteArray ConteudoTeste(int tamanho);
