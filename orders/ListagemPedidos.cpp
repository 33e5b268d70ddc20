/*
 * Runs the order list of the page. ItensFiltroPedidos fills the status filter, and SelectPedidos
 * builds QryPed's statement from the filter key and the typed date. ListarPedidos reopens QryPed.
 * Every change of QryPed's current row, connected in the constructor, goes through
 * DSPedDataChange, which updates the XML button, the observation and the item query.
 */
#include "orders/ListagemPedidos.h"

#include "common/Contexto.h"
#include "common/Datas.h"
#include "common/Texto.h"
#include "common/Verificacoes.h"
#include "db/ErroBanco.h"
#include "db/StatusPedido.h"
#include "db/TDM.h"

std::vector<ItemFiltroPedidos> ItensFiltroPedidos() {
    std::vector<ItemFiltroPedidos> itens;
    // Relies on the status codes being consecutive from StatusCancelado to StatusNaoAtendido. Each
    // code's text is the item's caption and the code is its key.
    for (int status = StatusCancelado; status <= StatusNaoAtendido; ++status)
        itens.push_back({TextoStatusPedido(status), QString::number(status)});
    itens.push_back({QStringLiteral("Todos"), ChaveFiltroTodos});
    return itens;
}

QStringList SelectPedidos(const QString& chaveFiltro, const QString& textoData) {
    QStringList sql{QStringLiteral("SELECT * From PEDIDOS")};
    if (DataValida(textoData))
        sql << QStringLiteral("where DTHR_PED >= ") + DataSQL(false, TextoParaData(textoData));
    else
        sql << QStringLiteral("where DTHR_PED >= '01.01.2010' ");
    // The keys are the filter's own status codes; anything else filters nothing.
    bool numero = false;
    const int status = chaveFiltro.toInt(&numero);
    if (chaveFiltro != ChaveFiltroTodos && numero)
        sql << QStringLiteral("and STATUS_PED = ") + QString::number(status);
    sql << QStringLiteral("ORDER BY COD_PED");
    return sql;
}

ListagemPedidos::ListagemPedidos(Contexto& ctx, TDM& dm, PainelPedidos& painel, QObject* pai)
    : QObject(pai), ctx_(ctx), dm_(dm), painel_(painel) {
    connect(&dm_.QryPed, &DataSet::RegistroAtualMudou, this, [this] { DSPedDataChange(); });
}

void ListagemPedidos::ListarPedidos() {
    try {
        painel_.BuscarProdutos();
        // The items are closed before QryPed is reopened, so the previous order's items are not
        // left open while the list is rebuilt.
        dm_.QryPedItens.Close();
        DataSet& ped = dm_.QryPed;
        ped.Close();
        ped.SelectSQL = SelectPedidos(painel_.ChaveFiltro(), painel_.TextoData());
        ped.Open();
        ped.Last();
    } catch (const std::exception& e) {
        ctx_.ui.MsgErro(QStringLiteral("Erro ao Buscar Tabela de Pedidos Local!\r") + TextoDoErro(e));
    }
}

QString ListagemPedidos::ChaveNFeAtual() const {
    const DataSet& ped = dm_.QryPed;
    if (!ped.Active() || ped.IsEmpty()) return QString();
    return ped.FieldByName(QStringLiteral("CHAVENFE_PED")).AsString().trimmed();
}

void ListagemPedidos::DSPedDataChange() {
    DataSet& ped = dm_.QryPed;
    const bool temPedido = ped.Active() && !ped.IsEmpty();
    // The button and the observation are set before the try, so they follow the row even when
    // opening the items fails.
    painel_.HabilitaDownloadXml(!ChaveNFeAtual().isEmpty());
    painel_.MostraObservacao(temPedido ? ped.FieldByName(QStringLiteral("OBS_PED")).AsString() : QString());
    try {
        dm_.QryPedItens.Close();
        if (!temPedido) return;
        dm_.QryPedItens.ParamByName("COD") = ped.FieldByName(QStringLiteral("COD_PED"));
        dm_.QryPedItens.Open();
    } catch (const std::exception& e) {
        ctx_.ui.MsgErro(QStringLiteral("Erro ao Buscar Itens do Pedido!\r") + TextoDoErro(e));
    }
}
