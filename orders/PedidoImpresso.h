#pragma once
// An order as a printed page, a PDF or a CSV file show it: the pharmacy, the distributor, the
// header of the order, its items and the totals as the window shows them. Either a recorded
// order (PEDIDOS, PEDITENS) or the order being typed (the products with a quantity).
#include "common/Currency.h"
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct Contexto;
class TDM;

// The order being typed, where a function takes an order number.
inline constexpr int PedidoEmDigitacao = 0;

struct ItemImpresso {
    int Cod = 0;
    QString CodBarra, Nome, Fabricante;
    Currency Qnt;
    std::optional<Currency> QntAt; // once the distributor returned the order
    Currency Preco;
    std::optional<Currency> PrecoAt;
    Currency ST, Subtotal;
};

struct PedidoImpresso {
    int Numero = PedidoEmDigitacao;
    QString NomeCli, CNPJCli;
    int CodCli = 0;
    QString NomeDistrib, FoneDistrib;
    QString IdWeb, Situacao, CondPgto, Obs;
    QDateTime DataHora;
    std::vector<ItemImpresso> Itens;
    std::vector<std::pair<QString, QString>> Totais; // caption and value, formatted
    bool TemRetorno() const;
};

// Reads the order (PedidoEmDigitacao: the one being typed) through the read transaction; false
// with the reason when it does not exist or the database fails.
bool LePedidoImpresso(Contexto& ctx, TDM& dm, int numero, PedidoImpresso& pedido, QString& erro);

// "Pedido 123" or "Pedido em Digitação": the document's title and a default file name's stem.
QString TituloPedido(const PedidoImpresso& pedido);

// Writes a PDF of the order; provided by the printing module to the fronts that need it.
using GeradorPdfPedido =
    std::function<bool(const PedidoImpresso& pedido, const QString& arquivo, QString& erro)>;
