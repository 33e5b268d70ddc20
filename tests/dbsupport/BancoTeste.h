#pragma once
// Fresh databases for tests: a copy of the template that the build makes from the schema,
// in a temporary program folder, per test.
#include "db/TDM.h"
#include "tests/support/InteracaoRoteirizada.h"
#include <QStringList>
#include <QTemporaryDir>
#include <map>

class BancoTeste {
  public:
    BancoTeste();
    // The program folder (ends with "/") holding DADOS.DAT.
    const QString& Pasta() const { return pasta_; }
    QString Arquivo() const { return pasta_ + QStringLiteral("DADOS.DAT"); }

  private:
    QTemporaryDir dir_;
    QString pasta_;
};

// A scripted port, a context whose program folder holds a fresh database, and the data module
// connected to it (ignoring any ZUNA_BANCO / ZUNA_FBCLIENT of the environment).
struct AmbienteBanco {
    AmbienteBanco();
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    BancoTeste banco;
    TDM dm{ctx};
};

// Writes one product through the catalogue's upsert (QryInsProd) and commits: the columns
// given, STATUS 1 unless given, every other column of the statement NULL.
void GravaProduto(TDM& dm, const std::map<QString, Valor>& campos);

// Every row of a select, each as its values' texts joined by "|" (NULL as "-").
QStringList Linhas(TDM& dm, const QString& sql);
