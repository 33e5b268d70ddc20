/*
 * Finds the products whose recorded line would differ from the order on screen, and settles with
 * the user what to do about them. ItensDivergentes runs one query on PRODUTOS that tags each
 * product with a quantity by its first failing reason. ConferePedido refuses outright if any item
 * has only a subtotal mismatch. Otherwise it offers to set the other items' quantities to zero.
 * Both messages list the items through ListaProdutosNomeados, using the wording from TextoMotivo.
 */
#include "ordering/ConferePedido.h"
#include "common/Contexto.h"
#include "common/ListaProdutos.h"
#include "db/ErroBanco.h"
#include "db/RotinasBanco.h"
#include "db/TDM.h"
#include <algorithm>

// SubtotalDivergente and any other value cast from the query's MOTIVO column all end at the last
// return.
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
    // The CASE branches are tried in order, so an unlisted product that also has no price reports
    // 1 (ForaDaLista). The numbers 1 to 3 match the enum values that the cast below relies on. IS
    // DISTINCT FROM also counts a NULL SUBTOTAL as different.
    q.SQL = {"SELECT COD, NOME,",
             "  CASE WHEN COALESCE(STATUS, 0) <> 1 THEN 1",
             "       WHEN COALESCE(PRECOFINAL, 0) <= 0 THEN 2",
             "       ELSE 3 END AS MOTIVO",
             "FROM PRODUTOS",
             "WHERE (QNT > 0) AND ((COALESCE(STATUS, 0) <> 1) OR (COALESCE(PRECOFINAL, 0) <= 0)",
             "  OR (SUBTOTAL IS DISTINCT FROM QNT * PRECOFINAL))",
             "ORDER BY NOME, COD"};
    std::vector<ItemDivergente> itens;
    // Columns are read by position: code, name, motive.
    for (q.ExecQuery(); !q.Eof(); q.Next())
        itens.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                         static_cast<MotivoDivergencia>(q.Fields(2).AsInteger())});
    q.Close();
    return itens;
}

namespace {

QString ListaItens(const std::vector<ItemDivergente>& itens) {
    std::vector<ProdutoNomeado> nomeados;
    for (const ItemDivergente& i : itens)
        nomeados.push_back({i.Cod, i.Nome, TextoMotivo(i.Motivo)});
    return ListaProdutosNomeados(nomeados);
}

// A product no longer listed or without a price is left out by the recording: those alone can
// be taken out here, at the user's word.
bool PodeRetirar(const ItemDivergente& i) {
    // A subtotal mismatch concerns a product the recording keeps, so taking it out would not make
    // the order agree.
    return i.Motivo != MotivoDivergencia::SubtotalDivergente;
}

// false with the database's error in `erro`.
bool RetiraDoPedido(TDM& dm, const std::vector<ItemDivergente>& itens, QString& erro) {
    // Codes come from QString::number on integers, so the IN list holds only digits and commas,
    // for example "12,40".
    QStringList codigos;
    for (const ItemDivergente& i : itens)
        codigos << QString::number(i.Cod);
    // ExecuteSQL's result below zero counts as failure, and its message is left in erro.
    return ExecuteSQL(dm,
                      QStringLiteral("UPDATE PRODUTOS SET QNT = 0 WHERE COD IN (%1)").arg(codigos.join(u',')),
                      erro) >= 0;
}

} // namespace

QString TextoItensDivergentes(const std::vector<ItemDivergente>& itens) {
    return QStringLiteral("Atenção:\rO Pedido a Gravar Não Confere Com o Pedido da Tela.\r"
                          "Retire ou Corrija Estes Itens Antes de Confirmar:\r") +
           ListaItens(itens);
}

QString PerguntaRetirarItens(const std::vector<ItemDivergente>& itens) {
    return QStringLiteral("Atenção:\rEstes Itens Não Podem Ser Gravados no Pedido:\r") + ListaItens(itens) +
           QStringLiteral("\r\rDeseja Retirá-los do Pedido e Continuar?\r"
                          "(Os Demais Itens e Quantidades São Mantidos.)");
}

ResultadoConferencia ConferePedido(Contexto& ctx, TDM& dm) {
    try {
        const std::vector<ItemDivergente> itens = ItensDivergentes(dm);
        if (itens.empty()) return ResultadoConferencia::Confere;
        // One subtotal mismatch is enough to refuse, even when every other item could be taken
        // out.
        if (!std::all_of(itens.begin(), itens.end(), PodeRetirar)) {
            ctx.ui.MsgAviso(TextoItensDivergentes(itens));
            return ResultadoConferencia::Recusado;
        }
        if (!ctx.ui.MsgConfirma(PerguntaRetirarItens(itens), true)) return ResultadoConferencia::Recusado;
        QString erro;
        if (RetiraDoPedido(dm, itens, erro)) return ResultadoConferencia::ItensRetirados;
        // A failed removal shows the database error and falls through to Recusado, with the
        // quantities untouched.
        ctx.ui.MsgErro(QStringLiteral("Erro ao Conferir o Pedido!\r") + erro);
    } catch (const std::exception& e) {
        // A throw may leave the query open, so it is closed here before the error is shown.
        dm.QryAux.Close();
        ctx.ui.MsgErro(QStringLiteral("Erro ao Conferir o Pedido!\r") + TextoDoErro(e));
    }
    return ResultadoConferencia::Recusado;
}
