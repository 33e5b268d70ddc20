#pragma once
// The distributor stand-in: a real HTTP server on loopback that answers the client's scripts
// and downloads, records every request, and has switches for the faults. Tests start it
// in-process on a free port; zuna-distribuidor runs it as a program.
#include "tools/distribuidor/EstadoDistribuidor.h"
#include "tools/distribuidor/Falha.h"
#include "tools/distribuidor/RequisicaoRecebida.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Distribuidor {
  public:
    struct Opcoes {
        QString host = QStringLiteral("127.0.0.1");
        int porta = 0; // 0 = any free port
        QString pastaDados;
    };

    Distribuidor();
    explicit Distribuidor(Opcoes opcoes);
    ~Distribuidor();
    Distribuidor(const Distribuidor&) = delete;
    Distribuidor& operator=(const Distribuidor&) = delete;

    // Loads the data folder and starts listening; false with the reason.
    bool Inicia(QString* erro = nullptr);
    // Stops listening; held replies are let go first.
    void Para();
    // "Server down": stops listening but keeps data, switches and port, so Inicia comes back on
    // the same port.
    void Desliga() { Para(); }
    bool Ligado() const;

    int Porta() const;
    QString UrlBase() const;    // "http://127.0.0.1:<port>/", what ZUNA_SERVIDOR1 holds
    QString UrlScripts() const; // UrlBase() + "mobile/" + VersaoServicosWeb + "/"

    // Switches: the first one that matches a request decides how it is answered.
    void DefineFalha(const Falha& falha);
    void LimpaFalhas();
    // Lets go every reply that Falha::Segura holds at this moment.
    void LiberaRespostas();

    std::vector<RequisicaoRecebida> Requisicoes() const;
    // The latest request to that script (any request when empty).
    std::optional<RequisicaoRecebida> UltimaRequisicao(const QString& script = {}) const;
    void LimpaRequisicoes();

    EstadoDistribuidor& Estado();

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
