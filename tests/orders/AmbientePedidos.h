#pragma once
// What the order tests share: a fresh database in a program folder, the stand-in (with a data
// folder, so that it serves the invoice XML) as both servers, network pauses scaled down, and a
// scripted port that also runs the download window's transfer.
#include "tests/dbsupport/BancoTeste.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

class PortaPedidos : public InteracaoRoteirizada {
  public:
    // The download window as a user who waits for it to end.
    bool BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) override;
};

class AmbientePedidos : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One order as recorded: the columns given over a complete default row (status 0, no web id).
    void InserePedido(int cod, const std::map<QString, QString>& colunas = {});
    // One item; the product is put in the catalogue too unless `noCatalogo` is false.
    void InsereItem(int codPed, int codProd, const QString& qnt, const QString& preco, const QString& st,
                    bool noCatalogo = true);
    // A column of the first row `deOnde` selects ("PEDIDOS WHERE COD_PED = 1") as Firebird writes
    // it as text ("150.00"); NULL as "NULL".
    QString Coluna(const QString& coluna, const QString& deOnde);
    // The requests the stand-in got for a script, in order.
    std::vector<RequisicaoRecebida> Recebidas(const QString& script) const;
    // The transfer files (PED_*, PEDI_*) left in the program folder.
    QStringList ArquivosTransferencia() const;
    void Executa(const QString& sql);

    PortaPedidos ui;
    Contexto ctx{ui};
    BancoTeste banco;
    TDM dm{ctx};
    QTemporaryDir dados;
    std::unique_ptr<Distribuidor> distribuidor;
};

std::string S(const QString& s);
