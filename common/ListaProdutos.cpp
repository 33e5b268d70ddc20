/*
 * Builds the product list for a message box, each line led by "\r" so it can follow the message
 * text directly.
 */
#include "common/ListaProdutos.h"

#include <algorithm>

namespace {
constexpr int MaximoNomeados = 15;
}

QString ListaProdutosNomeados(const std::vector<ProdutoNomeado>& produtos) {
    QString t;
    const int total = static_cast<int>(produtos.size());
    const int nomeados = std::min(total, MaximoNomeados);
    for (int i = 0; i < nomeados; ++i)
        t += QStringLiteral("\r") + QString::number(produtos[i].Cod) + QStringLiteral(" - ") +
             produtos[i].Nome + QStringLiteral(" (") + produtos[i].Detalhe + QStringLiteral(")");
    // Example: 20 products give 15 lines and "... e Mais 5 Produto(s)."
    if (total > nomeados)
        t += QStringLiteral("\r... e Mais ") + QString::number(total - nomeados) +
             QStringLiteral(" Produto(s).");
    return t;
}
