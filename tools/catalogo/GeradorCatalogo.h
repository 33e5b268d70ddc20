#pragma once
// Realistic distributor catalogues of any size, as the table script sends them: a JSON array
// of product records in Windows-1252 (names, makers, active ingredients, EAN-13 bar codes,
// prices, discounts, stock, tax data, promotions). Every product is a pure function of the seed,
// its position and the round, so a partial reply is exactly the changed part of the full one.
#include <QByteArray>
#include <QDate>
#include <QList>

struct OpcoesCatalogo {
    int Quantidade = 1000;
    quint64 Semente = 1;
    QDate Hoje = QDate::currentDate(); // promotions and change dates are relative to it
    // Null: the whole catalogue. Otherwise only the products changed on or after this date.
    QDate AlteradosDesde;
    // Round 0 is the first catalogue; each later round changes prices and stock of about a
    // tenth of the products (changed today) and leaves about one in a hundred out.
    int Rodada = 0;
    int PrimeiroCodigo = 1;
};

struct ResumoCatalogo {
    QList<int> Codigos;    // in the order of the reply
    int NaoExportados = 0; // records with EXPORTA_ZUNA "N"
};

// The reply body, "[{...},...]"; "[]" when no product qualifies (the script then answers "-9").
QByteArray GeraCatalogo(const OpcoesCatalogo& opcoes, ResumoCatalogo* resumo = nullptr);
