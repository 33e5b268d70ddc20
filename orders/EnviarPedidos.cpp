/*
 * Sends the recorded orders. BuscarIdPedidos first asks the server for a web id for each status-0
 * order that has none. PedidosAEnviar then reads every status-0 order that has an id. For each of
 * them, EnviaPedido writes the header and item TXT files, zips them, posts the items and then the
 * header, and sets status 1; its files are deleted on the way out. Per-order results are counted
 * and reported at the end. An exception stops the whole run with an error box.
 */
#include "orders/EnviarPedidos.h"

#include "common/Contexto.h"
#include "common/Texto.h"
#include "config/Compactacao.h"
#include "db/RotinasBanco.h"
#include "net/GetDadosMySQLSimples.h"
#include "net/PostDadosMySQL.h"

#include <QFileInfo>
#include <stdexcept>
#include <vector>

namespace {

// A read on the default transaction, one SQL line per text, CHAR results trimmed.
std::unique_ptr<QryTemporaria> Leitura(TDM& dm, std::initializer_list<const char*> linhas) {
    auto q = NewQRY(dm, false, false);
    q->AparaBrancos = true;
    for (const char* linha : linhas)
        q->SQL.Add(QString::fromLatin1(linha));
    return q;
}

QString Texto(const Consulta& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

std::vector<int> PedidosSemId(TDM& dm) {
    auto q = Leitura(
        dm, {"SELECT COD_PED FROM PEDIDOS WHERE STATUS_PED = 0 AND COALESCE(IDPEDIDOWEB_PED, '') = ''"});
    std::vector<int> cods;
    for (q->ExecQuery(); !q->Eof(); q->Next())
        cods.push_back(q->Fields(0).AsInteger());
    q->Close();
    return cods;
}

// The orders ready to go. Read whole before the first request, so no cursor stays open while
// the network keeps the window alive.
std::vector<PedidoEnvio> PedidosAEnviar(TDM& dm) {
    // Decimals are cast to CHAR(18) so they arrive as text and go into the record as text.
    // COALESCE on ST gives the plain total when ST is null.
    auto q =
        Leitura(dm, {"SELECT ", "IDPEDIDOWEB_PED, ", "COD_PED, ", "COALESCE(NTERM_PED, 0) AS NTERM_PED, ",
                     "DTHR_PED, ", "CAST(TOTAL_PED AS CHAR(18)) AS TOTAL_PED, ",
                     "CAST(TOTALAT_PED AS CHAR(18)) AS TOTALAT_PED, ",
                     "CAST(TOTALNT_PED AS CHAR(18)) AS TOTALNT_PED, ",
                     "CAST(TOTAL_PED + COALESCE(ST_PED, 0) AS CHAR(18)) AS TOTALPEDCOMST, ", "STATUS_PED, ",
                     "CHAVENFE_PED, ", "CODNF_PED, ", "CAST(ST_PED AS CHAR(18)) AS ST_PED, ", "CODPGTO_PED, ",
                     "OBS_PED, ", "CODCLI, ", "CONDPGTO_PED ", "FROM PEDIDOS ",
                     "WHERE STATUS_PED = 0 AND COALESCE(IDPEDIDOWEB_PED, '') <> '' "});
    std::vector<PedidoEnvio> pedidos;
    for (q->ExecQuery(); !q->Eof(); q->Next()) {
        PedidoEnvio p;
        p.IDPEDIDOWEB_PED = Texto(*q, "IDPEDIDOWEB_PED");
        p.COD_PED = q->FieldByName(QStringLiteral("COD_PED")).AsInteger();
        p.DTHR_PED = q->FieldByName(QStringLiteral("DTHR_PED")).AsDateTime();
        p.CODCLI = Texto(*q, "CODCLI");
        p.CODPGTO_PED = Texto(*q, "CODPGTO_PED");
        p.TOTAL_PED = Texto(*q, "TOTAL_PED");
        p.TOTALPEDCOMST = Texto(*q, "TOTALPEDCOMST");
        p.ST_PED = Texto(*q, "ST_PED");
        p.OBS_PED = Texto(*q, "OBS_PED");
        pedidos.push_back(p);
    }
    q->Close();
    return pedidos;
}

std::vector<ItemEnvio> ItensDoPedido(TDM& dm, int codPedido) {
    auto q = Leitura(dm, {"SELECT ", "IDPEDIDOWEB_PED, ", "CODPED_PI, ", "CODPROD_PI, ",
                          "CAST(QNT_PI AS CHAR(18)) AS QNT_PI, ", "CAST(QNTAT_PI AS CHAR(18)) AS QNTAT_PI, ",
                          "CAST(PRECO_PI AS CHAR(18)) AS PRECO_PI, ",
                          "CAST(PRECOAT_PI AS CHAR(18)) AS PRECOAT_PI, ",
                          "CAST(SUBTOTAL_PI AS CHAR(18)) AS SUBTOTAL_PI, ",
                          "CAST(SUBTOTAL_PI + COALESCE(ST_PI,0) AS CHAR(18)) AS SUBTOTALCOMST, ",
                          "CAST(PRECOFAB AS CHAR(18)) AS PRECOFAB, ", "CAST(PMC AS CHAR(18)) AS PMC, ",
                          "CAST(ST_PI AS CHAR(18)) AS ST_PI ", "FROM PEDITENS PI, PEDIDOS P, PRODUTOS PR "});
    // An inner join of items, order and products, so an item whose product is no longer in
    // PRODUTOS is left out.
    q->SQL.Add(QStringLiteral("WHERE (P.COD_PED = CODPED_PI) AND (PR.COD = PI.CODPROD_PI) AND CODPED_PI = ") +
               QString::number(codPedido));
    std::vector<ItemEnvio> itens;
    for (q->ExecQuery(); !q->Eof(); q->Next()) {
        ItemEnvio i;
        // Every row carries its order's web id from the join.
        i.IDPEDIDOWEB_PED = Texto(*q, "IDPEDIDOWEB_PED");
        i.CODPROD_PI = Texto(*q, "CODPROD_PI");
        i.QNT_PI = Texto(*q, "QNT_PI");
        i.PRECO_PI = Texto(*q, "PRECO_PI");
        i.SUBTOTAL_PI = Texto(*q, "SUBTOTAL_PI");
        i.SUBTOTALCOMST = Texto(*q, "SUBTOTALCOMST");
        i.ST_PI = Texto(*q, "ST_PI");
        i.PMC = Texto(*q, "PMC");
        itens.push_back(i);
    }
    q->Close();
    return itens;
}

// TXT written, then zipped (level 5, no password; the TXT goes whatever the result).
void GravaEZipa(Contexto& ctx, const QString& txt, const QString& zip, const QStringList& linhas) {
    // A failed write throws from GravaArquivoEnvio. A failed compression, or a ZIP that does not
    // exist afterwards, throws here.
    GravaArquivoEnvio(txt, linhas);
    if (!CompactaArquivo(ctx, txt, zip, false) || !QFileInfo::exists(zip))
        throw std::runtime_error(("Arquivo não compactado: " + zip).toStdString());
}

// The four files go when the order is done, however it ends.
struct ApagaAoSair {
    const ArquivosEnvio& arquivos;
    // The destructor runs on every way out, exceptions included, and deletes whichever names were
    // filled in.
    ~ApagaAoSair() { ApagarArquivosEnvio(arquivos); }
};

enum class ResultadoEnvio { Ignorado, Enviado, Falhou };

ResultadoEnvio EnviaPedido(Contexto& ctx, TDM& dm, const PedidoEnvio& p) {
    ArquivosEnvio arquivos;
    // Declared before the files are generated, so files from a step that failed halfway are
    // deleted too.
    ApagaAoSair apaga{arquivos};
    // A generation failure has already shown its message. It counts as Ignorado, not Falhou, and
    // the order stays at status 0.
    if (!GerarArquivoPedido(ctx, p, arquivos)) return ResultadoEnvio::Ignorado;
    if (!GerarArquivoItensPedido(ctx, dm, QString::number(p.COD_PED), arquivos))
        return ResultadoEnvio::Ignorado;
    QString retorno, erro;
    ctx.ui.MostraDica(QStringLiteral("Enviando Itens dos Pedidos..."));
    // Items go before the header. If the header fails, the order stays at 0 and both files are
    // sent again on the next run.
    if (!PostDadosMySQL(ctx, QStringLiteral("MOB_PEDIDO_ITENS"), arquivos.PediZip, retorno, erro, true, 0))
        return ResultadoEnvio::Falhou;
    ctx.ui.MostraDica(QStringLiteral("Enviando Pedidos..."));
    if (!PostDadosMySQL(ctx, QStringLiteral("MOB_PEDIDOS"), arquivos.PedZip, retorno, erro, true, 0))
        return ResultadoEnvio::Falhou;
    // Status 1 is set only after both posts succeed.
    ExecuteSQL(
        dm, QStringLiteral("UPDATE PEDIDOS SET STATUS_PED = 1 WHERE COD_PED = ") + QString::number(p.COD_PED),
        ctx.MsgErroSQL);
    return ResultadoEnvio::Enviado;
}

} // namespace

QString IdPedidoWeb(const QString& idServidor, int codPedido) {
    // "E", then the server id, then the order code padded on the left with "0" to six characters.
    return QStringLiteral("E") + idServidor +
           CompletaEsquerda(QString::number(codPedido), QStringLiteral("0"), 6);
}

void BuscarIdPedidos(Contexto& ctx, TDM& dm) {
    ctx.ui.MostraDica(QStringLiteral("Buscando ID de Pedidos..."));
    QString erro;
    try {
        QStringList semId;
        // One request per order. An order that gets an empty id is listed, and the rest carry on.
        for (const int cod : PedidosSemId(dm)) {
            const QString id = getNewIDPedidoWeb(ctx);
            if (id.isEmpty()) {
                semId << QString::number(cod);
                continue;
            }
            // The id is quoted with TextoSQL, and only this order's row is updated.
            ExecuteSQL(dm,
                       QStringLiteral("UPDATE PEDIDOS SET IDPEDIDOWEB_PED = ") +
                           TextoSQL(IdPedidoWeb(id, cod)) + QStringLiteral(" WHERE COD_PED = ") +
                           QString::number(cod),
                       ctx.MsgErroSQL);
        }
        if (!semId.isEmpty())
            erro = QStringLiteral("Erro ao Buscar o Código dos Pedidos. (") + semId.join(QLatin1Char(',')) +
                   QLatin1Char(')');
    } catch (const std::exception& e) {
        erro = TextoDoErro(e);
    }
    if (!erro.isEmpty())
        ctx.ui.MsgErro(
            QStringLiteral("Erro Buscando ID de Pedidos!\rVerifique Sua Conexão Com a Internet e Tente "
                           "Novamente.\rERRO:") +
            erro);
    // The tip is cleared whatever happened.
    ctx.ui.MostraDica(QString());
}

bool GerarArquivoPedido(Contexto& ctx, const PedidoEnvio& pedido, ArquivosEnvio& arquivos) {
    // Cleared first, so after a failure only the names set by this call remain to be deleted.
    arquivos.PedTxt.clear();
    arquivos.PedZip.clear();
    try {
        const QString& id = pedido.IDPEDIDOWEB_PED;
        // An invalid web id makes ArquivoEnvio throw; the handler below shows it and returns
        // false.
        arquivos.PedTxt = ArquivoEnvio(ctx.PathSistema, QStringLiteral("PED_"), id, QStringLiteral(".TXT"));
        arquivos.PedZip = ArquivoEnvio(ctx.PathSistema, QStringLiteral("PED_"), id, QStringLiteral(".ZIP"));
        GravaEZipa(ctx, arquivos.PedTxt, arquivos.PedZip,
                   {LinhaPedido(pedido, ctx.DadosCli, QDateTime::currentDateTime())});
        return true;
    } catch (const std::exception& e) {
        ctx.ui.MsgErro(QStringLiteral("Erro ao Gerar Arquivo de Pedidos. CodPedido= ") +
                       QString::number(pedido.COD_PED) + QLatin1Char('\r') + TextoDoErro(e));
        return false;
    }
}

bool GerarArquivoItensPedido(Contexto& ctx, TDM& dm, const QString& codPedido, ArquivosEnvio& arquivos) {
    arquivos.PediTxt.clear();
    arquivos.PediZip.clear();
    // A blank code returns false with no message.
    if (codPedido.trimmed().isEmpty()) return false;
    try {
        bool numero = false;
        const int cod = codPedido.trimmed().toInt(&numero);
        if (!numero) throw std::runtime_error(("Número de pedido inválido: " + codPedido).toStdString());
        const std::vector<ItemEnvio> itens = ItensDoPedido(dm, cod);
        // With no items, false is returned with no message, and the order is tried again on the
        // next run.
        if (itens.empty()) return false;
        // The item files are named after the web id on the first item row.
        const QString& id = itens.front().IDPEDIDOWEB_PED;
        arquivos.PediTxt = ArquivoEnvio(ctx.PathSistema, QStringLiteral("PEDI_"), id, QStringLiteral(".TXT"));
        arquivos.PediZip = ArquivoEnvio(ctx.PathSistema, QStringLiteral("PEDI_"), id, QStringLiteral(".ZIP"));
        QStringList linhas;
        for (const ItemEnvio& i : itens)
            linhas << LinhaItemPedido(i);
        GravaEZipa(ctx, arquivos.PediTxt, arquivos.PediZip, linhas);
        return true;
    } catch (const std::exception& e) {
        ctx.ui.MsgErro(QStringLiteral("Erro ao Gerar Arquivo de Itens do Pedido. CodPedido= ") + codPedido +
                       QLatin1Char('\r') + TextoDoErro(e));
        return false;
    }
}

bool EnviarPedidos(Contexto& ctx, TDM& dm) {
    try {
        BuscarIdPedidos(ctx, dm);
        ctx.ui.MostraDica(QStringLiteral("Buscando Pedidos na Base de Dados..."));
        const std::vector<PedidoEnvio> pedidos = PedidosAEnviar(dm);
        // Nothing to send is still a success, with no message.
        if (pedidos.empty()) return true;
        int enviados = 0, falhas = 0;
        for (const PedidoEnvio& p : pedidos) {
            const ResultadoEnvio r = EnviaPedido(ctx, dm, p);
            // Each comparison adds 1 or 0.
            enviados += r == ResultadoEnvio::Enviado;
            falhas += r == ResultadoEnvio::Falhou;
            // Keeps the window responsive between orders.
            ctx.ui.MantemJanelaViva();
        }
        ctx.ui.MostraDica(QString());
        if (enviados > 0) {
            ctx.ui.MostraDica(QStringLiteral("Pedidos Enviados Com Sucesso!"));
            ctx.ui.MsgAviso(QString::number(enviados) + QStringLiteral(" Pedido(s) Enviado(s) Com Sucesso!"));
        }
        if (falhas > 0)
            ctx.ui.MsgAviso(QStringLiteral("Atenção:\rOcorreu Algum Erro ao Tentar Transmitir ") +
                            QString::number(falhas) + QStringLiteral(" PEDIDO(S) Para O Servidor.\r") +
                            QStringLiteral("Tente Reenviá-los Novamente após Alguns Minutos, Clicando em "
                                           "\"Atualizar\".") +
                            QStringLiteral("\r") +
                            QStringLiteral("Caso O Problema Prossiga, Entre em Contato Com Nosso Suporte.") +
                            QStringLiteral("\r"));
        // Listeners are told only when at least one order went out.
        if (enviados > 0) ctx.ui.PedidosMudaram();
        return true;
    } catch (const std::exception& e) {
        // Orders already sent keep status 1; the rest stay at 0 for the next run.
        ctx.ui.MsgErro(QStringLiteral("Erro Enviando Pedidos!\r") + TextoDoErro(e));
        return false;
    }
}
