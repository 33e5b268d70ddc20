#pragma once
// The order list of the "Pedidos" page: the status filter's items, ListarPedidos (QryPed rebuilt
// from the filter and the start date, the newest order current) and the items of the current
// order (QryPedItens), which follow every move of QryPed.
#include "orders/PainelPedidos.h"
#include <QObject>
#include <QString>
#include <vector>

struct Contexto;
class TDM;

struct ItemFiltroPedidos {
    QString Texto, Chave;
};
// CarregaFiltroPedidos: one item per order status, -1 to 3, keyed by its code, then "Todos"
// ("TODOS"). The filter starts on ChaveFiltroInicial.
std::vector<ItemFiltroPedidos> ItensFiltroPedidos();
inline const QString ChaveFiltroInicial = QStringLiteral("1");
inline const QString ChaveFiltroTodos = QStringLiteral("TODOS");

// The statement lines of the order list for a filter key and the date edit's text.
QStringList SelectPedidos(const QString& chaveFiltro, const QString& textoData);

class ListagemPedidos : public QObject {
    Q_OBJECT
  public:
    // Follows QryPed's current row (DSPedDataChange) while it lives.
    ListagemPedidos(Contexto& ctx, TDM& dm, PainelPedidos& painel, QObject* pai = nullptr);

    // Reads the list again; shows its own error box.
    void ListarPedidos();
    // The current order changed: the XML button, the observation and the items follow it.
    void DSPedDataChange();
    // The NF-e key of the current order, trimmed; empty when there is none.
    QString ChaveNFeAtual() const;

  private:
    Contexto& ctx_;
    TDM& dm_;
    PainelPedidos& painel_;
};
