#pragma once
// The orders the client uploads, as the distributor's ERP reads them: the ZIP of one pipe-
// delimited text file (Windows-1252, CR LF lines), "PED_" with the header, "PEDI_" with the items.
#include "common/Currency.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct ItemPedidoErp {
    int produto = 0;
    Currency quantidade, preco, st;
};

struct CabecalhoPedidoErp {
    QString idPedidoWeb, codCli, codPgto, obs;
    Currency total, st;
};

// The text of the only member of a ZIP archive held in memory; nullopt when it is no such archive.
std::optional<QByteArray> TextoDoZip(const QByteArray& zip, QString& erro);

// The header line (36 fields; an observation holding "|" spreads over more, which are joined
// back). nullopt, with the reason, for anything else.
std::optional<CabecalhoPedidoErp> LeCabecalhoPedido(const QByteArray& texto, QString& erro);
// The item lines (30 fields each) and the web order id they name.
std::optional<std::vector<ItemPedidoErp>> LeItensPedido(const QByteArray& texto, QString& idPedidoWeb,
                                                        QString& erro);
