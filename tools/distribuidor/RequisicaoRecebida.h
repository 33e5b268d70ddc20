#pragma once
// What the stand-in recorded of one request, for tests to inspect.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

using CabecalhosRecebidos = QList<QPair<QString, QString>>;

// The first value of a header, its name compared without case; empty when absent.
QString ValorCabecalho(const CabecalhosRecebidos& cabecalhos, const QString& nome);
bool TemCabecalho(const CabecalhosRecebidos& cabecalhos, const QString& nome);

struct ParteRecebida {
    CabecalhosRecebidos cabecalhos; // as sent, in order
    QString nome, nomeArquivo;      // from Content-Disposition
    bool arquivo = false;           // it had a filename
    QByteArray bruto;               // bytes as sent
    QByteArray conteudo;            // after the transfer encoding is undone

    QString Cabecalho(const QString& nome) const { return ValorCabecalho(cabecalhos, nome); }
    QString Texto() const; // conteudo read as Windows-1252
};

struct RequisicaoRecebida {
    QString metodo, caminho;
    CabecalhosRecebidos cabecalhos; // as sent (names keep their case), sorted by name
    QByteArray corpo;
    std::vector<ParteRecebida> partes; // a multipart form, in order
    CabecalhosRecebidos campos;        // text fields of either form kind, in order

    QString Cabecalho(const QString& nome) const { return ValorCabecalho(cabecalhos, nome); }
    // The value of the n-th field of that name (0 = first); empty when there is none.
    QString Campo(const QString& nome, int ocorrencia = 0) const;
    bool TemCampo(const QString& nome) const;
    const ParteRecebida* Arquivo(const QString& nome) const;
    QString Script() const; // the last segment of the path
};
