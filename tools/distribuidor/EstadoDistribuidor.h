#pragma once
// The stand-in's data: its settings and clients, the tables it serves, the ids it hands out and
// the files it received. Shared by the server's threads, so every call takes the lock.
//
// Data folder (all optional):
//   distribuidor.json          settings and clients (see ConfiguracaoDistribuidor)
//   tabelas/<TABELA>.json       reply of GetDadosKVMobile.php for that table (a JSON array)
//   arquivos/<path>             files served by GET at /<path> (updates, photos, invoice XML)
//   recebidos/<TABELA>/<name>   files posted to SetDadosKVMobile.php, kept as received
#include "tools/distribuidor/RequisicaoRecebida.h"

#include "common/Versao.h"
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

// One client as the login script knows it; texts are sent as they are.
struct ClienteDistribuidor {
    QString cod, cnpj, senha, nome;
    QString vlrMinPed = QStringLiteral("0,00");
    QString codListaPrecos = QStringLiteral("1");
    QString filtro = QStringLiteral("0");
    QString prazoMedMax = QStringLiteral("0");
    QString uf = QStringLiteral("SP");
    QString aplicarST = QStringLiteral("S");
    QString fPopular = QStringLiteral("N");
    QString enquadramento = QStringLiteral("N");
    QString vendedor = QStringLiteral("0");
};

struct ConfiguracaoDistribuidor {
    QString cnpj; // the distributor's CNPJ the login must send; empty = not checked
    QString status = QStringLiteral("S");
    QString versaoMin = QString::fromLatin1(VersaoPrograma);
    QString versaoDown = QString::fromLatin1(VersaoPrograma);
    std::vector<ClienteDistribuidor> clientes;
};

struct ArquivoRecebido {
    QString tabela, nomeArquivo;
    QByteArray bytes;
    CabecalhosRecebidos campos;
    QDateTime quando; // UTC, set when kept
};

// Answers a table request itself (filters by the request's fields); nullopt = no rows.
using FonteTabela = std::function<std::optional<QString>(const RequisicaoRecebida&)>;

class EstadoDistribuidor {
  public:
    explicit EstadoDistribuidor(QString pastaDados = {});

    // Reads distribuidor.json when there is one.
    bool Carrega(QString& erro);
    QString PastaDados() const { return pasta_; }

    ConfiguracaoDistribuidor Configuracao() const;
    void AlteraConfiguracao(const std::function<void(ConfiguracaoDistribuidor&)>& altera);

    std::optional<ClienteDistribuidor> Cliente(const QString& cod) const;
    // The terminal number the client keeps: the one it sent when valid, else a new one.
    int Terminal(const QString& cod, int enviado);

    void DefineTabela(const QString& tabela, const QString& json);
    void DefineFonteTabela(const QString& tabela, FonteTabela fonte);
    // The JSON text of a table for this request; nullopt when it has no rows.
    std::optional<QString> Tabela(const QString& tabela, const RequisicaoRecebida& req) const;

    QString NovoId(); // nine characters

    bool GuardaRecebido(const ArquivoRecebido& a, QString& erro);
    std::vector<ArquivoRecebido> Recebidos() const;

  private:
    mutable std::mutex m_;
    QString pasta_;
    ConfiguracaoDistribuidor config_;
    std::map<QString, QString> tabelas_;
    std::map<QString, FonteTabela> fontes_;
    std::map<QString, int> ultimoTerminal_;
    qint64 ultimoId_ = 0;
    std::vector<ArquivoRecebido> recebidos_;
};

// Names that become paths: letters, digits, "_", "-" and "." (not leading), nothing else.
bool NomeSeguro(const QString& nome);
