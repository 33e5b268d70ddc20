#pragma once
// OrderStatus: the values of PEDIDOS.STATUS_PED and the texts the order grid and the order
// filter show for them.
#include <QString>
#include <QStringList>

enum StatusPedido : int {
    StatusCancelado = -1,
    StatusAguardandoEnvio = 0,
    StatusAguardandoRetorno = 1,
    StatusPedidoFaturado = 2,
    StatusNaoAtendido = 3,
};

// The five texts, indexed by value + 1.
inline const QStringList& TextosStatusPedido() {
    static const QStringList textos = {
        QStringLiteral("Cancelado"),           QStringLiteral("Aguardando Envio"),
        QStringLiteral("Aguardando Retorno"),  QStringLiteral("Pedido Faturado"),
        QStringLiteral("Pedido Não Atendido"),
    };
    return textos;
}

// Empty for a value outside -1..3.
inline QString TextoStatusPedido(int status) {
    return status >= -1 && status <= 3 ? TextosStatusPedido().at(status + 1) : QString();
}
