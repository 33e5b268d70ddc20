/*
 * Turns an order header and its items into the record lines of the upload files. Each builder
 * lists the fields in their fixed positions, constant zeros and blanks included, and hands the
 * list to JuntaCampos, which blanks every "|" inside a value and joins the fields with "|". The
 * format is positional, so a field inserted or dropped shifts every field after it.
 */
#include "orders/LinhasEnvio.h"

#include "common/Contexto.h"
#include "db/RotinasBanco.h"

#include <QStringList>

namespace {

// `n` copies of one constant field.
QStringList Repete(const QString& campo, int n) {
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << campo;
    return r;
}

// Fields are joined by "|" with no quoting: a "|" inside a value (a typed observation, a text
// from the server) would shift every field after it, so it goes as a blank.
QString JuntaCampos(QStringList campos) {
    // The list is taken by value, so the blanking never touches the caller's fields.
    for (QString& c : campos)
        c.replace(QLatin1Char('|'), QLatin1Char(' '));
    return campos.join(QLatin1Char('|'));
}

} // namespace

QString LinhaPedido(const PedidoEnvio& p, const TDadosCli& cli, const QDateTime& agora) {
    const QString zero = QStringLiteral("0");
    QStringList c;
    c << p.IDPEDIDOWEB_PED << QString::number(cli.CodVendedor) << p.CODCLI << p.CODPGTO_PED // 1-4
      << QStringLiteral("1") << zero << QString() << zero                                   // 5-8
      << SQLData(p.DTHR_PED) << SQLHora(p.DTHR_PED)                                         // 9-10
      << QString() << zero << zero << QStringLiteral("V")                                   // 11-14
      << p.TOTALPEDCOMST << p.TOTALPEDCOMST << p.TOTAL_PED;                                 // 15-17
    c << Repete(zero, 7);                                                                   // 18-24
    // The terminal number is padded to at least two digits: 7 becomes "07" and 123 stays "123".
    c << QString() << QString() << p.OBS_PED << p.ST_PED << zero                            // 25-29
      << QString::asprintf("%2.2d", cli.NTerminal) << zero << SQLDataHora(agora) << zero    // 30-33
      << cli.codListaPrecos << QStringLiteral("N") << QStringLiteral("1");                  // 34-36
    return JuntaCampos(c);
}

QString LinhaItemPedido(const ItemEnvio& i) {
    const QString zero = QStringLiteral("0.0");
    QStringList c;
    c << i.IDPEDIDOWEB_PED << i.CODPROD_PI << QString() << i.QNT_PI << i.PRECO_PI << i.PRECO_PI // 1-6
      << i.SUBTOTALCOMST << i.SUBTOTAL_PI;                                                      // 7-8
    // Fields 9 to 15 and 17 to 23 are zeros on each side of the ST value at 16. The constant zero
    // here is "0.0", not the header's "0".
    c << Repete(zero, 7) << i.ST_PI << Repete(zero, 7);                                         // 9-23
    c << i.PMC << QString() << i.PRECO_PI << QStringLiteral("0") << zero << i.PRECO_PI          // 24-29
      << QStringLiteral("1");                                                                   // 30
    return JuntaCampos(c);
}
