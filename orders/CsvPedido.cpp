/*
 * Turns an order read for printing into CSV bytes: a header line, then one line per item.
 * ExportaCsvPedido reads the order, builds the bytes and writes the file. Read errors come back as
 * they are; write errors get a prefix.
 */
#include "orders/CsvPedido.h"
#include "common/Csv.h"

namespace {
QString Quantidade(const std::optional<Currency>& q) {
    // A missing value becomes an empty cell.
    if (!q) return {};
    // Quantities are whole units; a fraction, should the distributor send one, is kept.
    return NumeroCsv(*q, q->Raw() % Currency::Escala ? 2 : 0);
}
QString Preco(const std::optional<Currency>& v) {
    // Money always has two decimals; a missing value is an empty cell.
    return v ? NumeroCsv(*v, 2) : QString();
}
} // namespace

QByteArray CsvPedido(const PedidoImpresso& pedido) {
    QList<QStringList> linhas{{"Código de Barras", "Código", "Nome", "Qnt Pedida", "Qnt Atendida", "Preço",
                               "Preço Atendido", "ST", "Subtotal"}};
    for (const ItemImpresso& i : pedido.Itens)
        linhas.push_back({i.CodBarra, QString::number(i.Cod), i.Nome, Quantidade(i.Qnt), Quantidade(i.QntAt),
                          Preco(i.Preco), Preco(i.PrecoAt), Preco(i.ST), Preco(i.Subtotal)});
    return DocumentoCsv(linhas);
}

bool ExportaCsvPedido(Contexto& ctx, TDM& dm, int numero, const QString& arquivo, QString& erro) {
    PedidoImpresso pedido;
    // The reader fills erro, which is returned without a prefix.
    if (!LePedidoImpresso(ctx, dm, numero, pedido, erro)) return false;
    if (!GravaArquivoCsv(arquivo, CsvPedido(pedido), erro)) {
        erro = QStringLiteral("Erro ao Gravar o Arquivo CSV!\rErro: ") + erro;
        return false;
    }
    return true;
}
