#pragma once
// The records of the upload files. Values arrive in their text form as the database gives them
// (two-decimal amounts through CAST(... AS CHAR(18)): "1234.50"; NULL: empty).
#include <QDateTime>
#include <QString>

struct TDadosCli;

// One row of the orders waiting to be sent.
struct PedidoEnvio {
    QString IDPEDIDOWEB_PED;
    int COD_PED = 0;
    QDateTime DTHR_PED;
    QString CODCLI, CODPGTO_PED;
    QString TOTAL_PED, TOTALPEDCOMST, ST_PED;
    QString OBS_PED;
};

// One item of an order.
struct ItemEnvio {
    QString IDPEDIDOWEB_PED;
    QString CODPROD_PI;
    QString QNT_PI, PRECO_PI, SUBTOTAL_PI, SUBTOTALCOMST, ST_PI, PMC;
};

// The 36 fields of the header line, joined by "|" (not yet through FormatarTxt). `agora` is the
// moment of writing (field 32).
QString LinhaPedido(const PedidoEnvio& p, const TDadosCli& cli, const QDateTime& agora);
// The 30 fields of an item line.
QString LinhaItemPedido(const ItemEnvio& i);
