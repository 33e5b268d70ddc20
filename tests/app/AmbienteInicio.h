#pragma once
// What the start-up tests share: the stand-in with the test client and the demo tables, and the
// data module opened on the database a run left in its program folder.
#include "common/Contexto.h"
#include "db/TDM.h"
#include "tests/support/InteracaoRoteirizada.h"
#include "tools/demo/DadosDemo.h"
#include "tools/distribuidor/Distribuidor.h"

// Client 4512, CNPJ 12345678000195, password SEGREDO, and the tables of a demo catalogue.
inline void PreparaDistribuidor(Distribuidor& distribuidor, const OpcoesDemo& demo) {
    distribuidor.Estado().AlteraConfiguracao([](ConfiguracaoDistribuidor& c) {
        ClienteDistribuidor cliente;
        cliente.cod = QStringLiteral("4512");
        cliente.cnpj = QStringLiteral("12345678000195");
        cliente.senha = QStringLiteral("SEGREDO");
        cliente.nome = QStringLiteral("Drogaria Central");
        c.clientes = {cliente};
    });
    for (const auto& [tabela, json] : TabelasDemo(demo))
        distribuidor.Estado().DefineTabela(tabela, QString::fromUtf8(json));
}

// The data module on `pasta` + DADOS.DAT, whatever ZUNA_BANCO and ZUNA_FBCLIENT say.
struct BancoDaPasta {
    explicit BancoDaPasta(const QString& pasta) {
        ctx.PathSistema = pasta;
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
        conectado = dm.ConectaBanco();
    }
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    TDM dm{ctx};
    bool conectado = false;
};
