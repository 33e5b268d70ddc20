#pragma once
// One installation for the fault tests: a fresh database in its program folder, a client that is
// logged in, a few products with typed quantities, payment conditions and orders at each status,
// and the distributor stand-in (as both servers) serving settings, catalogue, returns, a product
// photo and a signed self-update.
#include "tests/dbsupport/BancoTeste.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The scripted port with the download window of a user who waits for it to end.
class PortaFalhas : public InteracaoRoteirizada {
  public:
    bool BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) override;
    void EncerraAplicacao() override { ++encerramentos; }
    int encerramentos = 0;
};

// Order numbers of the seeded orders.
enum : int { PedidoSemId = 3, PedidoAEnviar = 1, PedidoAguardando = 2 };
inline const QString IdPedidoAEnviar = QStringLiteral("EABCDEFGHI000001");
inline const QString IdPedidoAguardando = QStringLiteral("EJKLMNOPQR000002");
inline const int ProdutoComFoto = 101;

struct AmbienteFalhas {
    AmbienteFalhas();
    ~AmbienteFalhas();

    bool Pronto() const { return erro.isEmpty(); }
    void Executa(const QString& sql);
    // Everything a failed exchange must leave as it was: the local tables and the process state
    // (server choice and version texts aside, which the server selection rewrites by design).
    QStringList Retrato();
    // The products' and the orders' main columns, one line each ("COD_PED|STATUS_PED|ID"), for
    // checks of what an exchange did.
    QStringList Resumo();
    QStringList LinhasDe(const QString& sql);
    // The files in the program folder and its sub-folders with their contents' hashes, the
    // database aside.
    QStringList ArquivosPrograma() const;
    // The photo's cache file.
    QString ArquivoFoto() const;
    QString Instalador() const;

    PortaFalhas ui;
    Contexto ctx{ui};
    BancoTeste banco;
    TDM dm{ctx};
    QTemporaryDir dados;
    std::unique_ptr<Distribuidor> servidor;
    QString erro; // why the set-up failed

  private:
    void PreparaServidor();
    void PreparaBanco();
    void PreparaContexto();
};

std::string S(const QString& s);
