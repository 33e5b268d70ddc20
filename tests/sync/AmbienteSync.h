#pragma once
// What the update tests share: a fetch that answers fixed replies (as the server's bytes, in
// Windows-1252) and remembers what it was asked, product records built from one complete
// record, and the stored rows read back as text.
#include "sync/BuscaTabela.h"
#include "tests/dbsupport/BancoTeste.h"
#include <QStringList>
#include <utility>
#include <vector>

struct ServidorFixo {
    QByteArray resposta; // the raw reply; "-9" and failures as the transport would give them
    bool falha = false;
    QString erro;
    std::vector<PedidoTabela> pedidos;
    BuscaTabela Busca();
};

// A JSON member as name and raw JSON value.
using Membro = std::pair<QByteArray, const char*>;
// A complete product record (every member the update reads) with the code given and the
// members given replaced, removed (value nullptr) or added; a name starting with "+" adds a
// second member of that name after the others.
QString RegistroProduto(int cod, const std::vector<Membro>& mudancas = {});
// "[" + records + "]" in the server's Windows-1252.
QByteArray Resposta(const QStringList& registros);

// The columns of PRODUTOS as Firebird writes them as text ("8.50", "2025-01-31"); NULL as "NULL".
QStringList Colunas(TDM& dm, int cod, const QStringList& colunas);
// Every stored COD, ascending.
QList<int> Codigos(TDM& dm);
