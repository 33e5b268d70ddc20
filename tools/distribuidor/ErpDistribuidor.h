#pragma once
// The distributor's ERP behind the stand-in: it reads the orders the client uploads (the PED_ and
// PEDI_ archives posted to SetDadosKVMobile.php) and, a set delay after an order is complete,
// publishes its return in ZUNA_RET_PEDIDOS_ERP and ZUNA_RET_PEDIDO_ITENS_ERP (selected by the
// request's sqlwhere, the web order id): attended quantities, at most the stock of ZUNA_PRODUTOS
// less what it already sold, attended prices, the invoice number, a 44-digit NF-e key, and the
// NF-e XML at <base>/nfe/<key> in the data folder's arquivos/, announced as URL_DOWNLOAD_XML of
// MOB_CONFIG (the data folder's MOB_CONFIG.json completed, or a record of its own).
#include "common/Currency.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// How the ERP answers an order.
enum class ModoRetornoErp {
    Faturado,        // attended as far as the stock goes (status 2 at the client, 3 when nothing)
    NaoAtendido,     // nothing attended, no invoice
    SemRetorno,      // never published: both tables answer "-9"
    ItensSemRetorno, // the header is published, the items answer "-9"
    Quebrado,        // the header reply is cut in the middle of a record
};

// The modes by the names the program's command line takes ("faturado", "nao-atendido", ...).
QStringList NomesModoRetornoErp();
std::optional<ModoRetornoErp> ModoRetornoErpDeTexto(const QString& nome);

struct OpcoesErp {
    int atrasoMs = 0; // after the order is complete (both files received)
    ModoRetornoErp modo = ModoRetornoErp::Faturado;
    int codigoUf = 35; // state code of the NF-e key
    int primeiraNota = 1001;
    QString cnpjEmitente = QStringLiteral("99888777000166"); // when the stand-in has none
};

// The return as published, for tests to compare with what the client stored.
struct RetornoErp {
    QString idPedidoWeb;
    Currency totalAtendido, totalSt;
    int numeroNota = 0;
    QString chave;
    struct Item {
        int produto = 0;
        Currency quantidade, preco;
    };
    std::vector<Item> itens;
};

class ErpDistribuidor {
  public:
    // Answers the two return tables and MOB_CONFIG of `distribuidor` from now on.
    explicit ErpDistribuidor(Distribuidor& distribuidor, OpcoesErp opcoes = {});
    ~ErpDistribuidor();
    ErpDistribuidor(const ErpDistribuidor&) = delete;
    ErpDistribuidor& operator=(const ErpDistribuidor&) = delete;

    // Switches: for every order not yet published, or for one web order id.
    void DefineModo(ModoRetornoErp modo);
    void DefineModo(const QString& idPedidoWeb, ModoRetornoErp modo);
    void DefineAtraso(int ms);

    // The prefix the client puts before a key to download its XML.
    QString EnderecoXml() const;
    // The return published for that id, once it is.
    std::optional<RetornoErp> Retorno(const QString& idPedidoWeb) const;
    // Uploads it could not read, one reason each.
    QStringList Rejeitados() const;

    struct Impl;

  private:
    std::shared_ptr<Impl> d;
};
