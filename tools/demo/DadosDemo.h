#pragma once
// The distributor stand-in's data folder for the demonstration: a generated catalogue, the
// company settings, ordering parameters and payment conditions, and one demo client with the
// current program version as minimum and download version.
#include "common/Versao.h"
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

struct OpcoesDemo {
    int Produtos = 30000;
    QString CodCliente = QStringLiteral("1001");
    QString CNPJ = QStringLiteral("11222333000181");
    QString Senha = QStringLiteral("DEMO2024");
    QString NomeCliente = QStringLiteral("Farmácia Demonstração");
    QString Versao = QString::fromLatin1(VersaoPrograma);
};

// The tables the stand-in serves, by name, as the JSON text of their reply (UTF-8).
std::vector<std::pair<QString, QByteArray>> TabelasDemo(const OpcoesDemo& opcoes);

// Writes distribuidor.json and tabelas/*.json under `pasta` (created when missing), replacing
// what was there. false with the reason.
bool PreparaDadosDemo(const QString& pasta, const OpcoesDemo& opcoes, QString& erro);
