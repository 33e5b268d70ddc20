#include "ordering/ConferePedido.h"
#include "common/Contexto.h"
#include "db/ErroBanco.h"
#include "db/TDM.h"
#include <algorithm>

namespace {
constexpr int MaximoNomeados = 15;
}

QString TextoMotivo(MotivoDivergencia motivo) {
    switch (motivo) {
    case MotivoDivergencia::ForaDaLista:
        return QStringLiteral("Fora da Lista de Produtos");
    case MotivoDivergencia::SemPreco:
        return QStringLiteral("Sem Preço");
    case MotivoDivergencia::SubtotalDivergente:
        break;
    }
    return QStringLiteral("Subtotal Divergente");
}

std::vector<ItemDivergente> ItensDivergentes(TDM& dm) {
    Consulta& q = dm.QryAux;
    q.Close();
    q.SQL = {"SELECT COD, NOME,",
             "  CASE WHEN COALESCE(STATUS, 0) <> 1 THEN 1",
             "       WHEN COALESCE(PRECOFINAL, 0) <= 0 THEN 2",
             "       ELSE 3 END AS MOTIVO",
             "FROM PRODUTOS",
             "WHERE (QNT > 0) AND ((COALESCE(STATUS, 0) <> 1) OR (COALESCE(PRECOFINAL, 0) <= 0)",
             "  OR (SUBTOTAL IS DISTINCT FROM QNT * PRECOFINAL))",
             "ORDER BY NOME, COD"};
    std::vector<ItemDivergente> itens;
    for (q.ExecQuery(); !q.Eof(); q.Next())
        itens.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                         static_cast<MotivoDivergencia>(q.Fields(2).AsInteger())});
    q.Close();
    return itens;
}

QString TextoItensDivergentes(const std::vector<ItemDivergente>& itens) {
    QString t = QStringLiteral("Atenção:\rO Pedido a Gravar Não Confere Com o Pedido da Tela.\r"
                               "Retire ou Corrija Estes Itens Antes de Confirmar:\r");
    const int nomeados = std::min<int>(static_cast<int>(itens.size()), MaximoNomeados);
    for (int i = 0; i < nomeados; ++i)
        t += QStringLiteral("\r") + QString::number(itens[i].Cod) + QStringLiteral(" - ") + itens[i].Nome +
             QStringLiteral(" (") + TextoMotivo(itens[i].Motivo) + QStringLiteral(")");
    if (static_cast<int>(itens.size()) > nomeados)
        t += QStringLiteral("\r... e Mais ") + QString::number(itens.size() - nomeados) +
             QStringLiteral(" Produto(s).");
    // A product no longer listed cannot be reached in the grid; only clearing the order takes it out.
    if (std::any_of(itens.begin(), itens.end(),
                    [](const ItemDivergente& i) { return i.Motivo == MotivoDivergencia::ForaDaLista; }))
        t += QStringLiteral("\r\rItens Fora da Lista Só Saem do Pedido Com \"Limpar Ped.\".");
    return t;
}

bool ConferePedido(Contexto& ctx, TDM& dm) {
    try {
        const std::vector<ItemDivergente> itens = ItensDivergentes(dm);
        if (itens.empty()) return true;
        ctx.ui.MsgAviso(TextoItensDivergentes(itens));
    } catch (const std::exception& e) {
        dm.QryAux.Close();
        ctx.ui.MsgErro(QStringLiteral("Erro ao Conferir o Pedido!\r") + TextoDoErro(e));
    }
    return false;
}
