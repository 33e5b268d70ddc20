#include "sync/AtualizarProdutos.h"

#include "common/ListaProdutos.h"
#include "sync/CamposProduto.h"
#include "sync/LeProduto.h"
#include "sync/ParametrosInsProd.h"
#include "sync/ProdutosGravados.h"
#include "sync/Respiro.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>

namespace {

// Codes per statement when the products no longer sent are removed.
constexpr size_t CodigosPorExclusao = 20000;

// The reply read record by record into the parameters of the update's statement.
struct LeituraRegistros {
    LeituraRegistros(const QByteArray& documento, Consulta& grava) : parametros(grava) {
        tabela.Abre(documento, "PRODUTOS");
    }
    // The next record read, derived and given to the statement; false after the last one.
    bool Proximo(const AmbienteProduto& amb, QString& codigo) {
        codigo.clear();
        if (!tabela.Proximo(registro)) return false;
        LeProduto(registro, amb, linha, codigo);
        parametros.Define(linha);
        return true;
    }

    TabelaJSON tabela;
    RegistroJSON registro{CamposProduto()};
    ParametrosInsProd parametros;
    LinhaProduto linha;
};

// Writes the records through `grava`: every one, or those `alterados` marks (in the order of
// the reply); returns the codes written.
std::vector<int> GravaRegistros(TDM& dm, Consulta& grava, const std::vector<bool>* alterados,
                                const QByteArray& documento, QString& codigo, Respiro& respiro) {
    Contexto& ctx = dm.ctx;
    const AmbienteProduto amb{ctx.DadosCli, ctx.DadosParametros, QDate::currentDate(), ctx.ui};
    LeituraRegistros leitura(documento, grava);
    respiro();
    std::vector<int> codigos;
    for (size_t i = 0;; ++i) {
        if (alterados && (i >= alterados->size() || !(*alterados)[i])) {
            if (!leitura.tabela.Pula()) break;
            continue;
        }
        if (!leitura.Proximo(amb, codigo)) break;
        grava.ExecQuery();
        codigos.push_back(leitura.linha.COD);
        respiro();
    }
    codigo.clear();
    return codigos;
}

// The engine takes about as long to look up one product sent as to read four stored ones.
constexpr int LeiturasPorConsulta = 4;

// The first pass of a partial update: which records of the reply must be written; empty when
// every one must (the engine then compares each). Each is read and reduced to a fingerprint here
// while a worker thread reads what is stored; a record is left when it matches its product as
// stored. A few records against a large catalogue: the reading is given up once it has read
// four stored products for each record, as long as the engine takes for them (so never much
// worse than the engine alone). Boxes a record would show are left to the pass that writes it
// (such a record is always written).
std::vector<bool> RegistrosAlterados(TDM& dm, Consulta& grava, const QByteArray& documento, QString& codigo,
                                     Respiro& respiro) {
    ProdutosGravados gravados;
    gravados.Prepara(dm, dm.TransWrite, ParametrosInsProd::Colunas());
    // Nothing else uses the update's transaction until the reading ends (the future's end
    // waits for it, also when a record fails here; the reading then stops at once).
    std::future<void> leitura = std::async(std::launch::async, [&gravados] { gravados.Le(); });
    struct Desistencia {
        ProdutosGravados& g;
        ~Desistencia() { g.Desiste(); }
    } desistencia{gravados};

    Contexto& ctx = dm.ctx;
    QString avisos;
    AmbienteProduto amb{ctx.DadosCli, ctx.DadosParametros, QDate::currentDate(), ctx.ui};
    amb.avisos = &avisos;
    LeituraRegistros registros(documento, grava);
    respiro();
    std::vector<std::pair<int, std::optional<Impressao>>> lidos;
    while (registros.Proximo(amb, codigo)) {
        lidos.emplace_back(registros.linha.COD,
                           avisos.isEmpty() ? gravados.DosValores(registros.parametros.Valores().subspan(1))
                                            : std::nullopt);
        avisos.clear();
        respiro();
    }
    codigo.clear();
    for (;;) {
        if (gravados.Lidos() > lidos.size() * LeiturasPorConsulta) gravados.Desiste();
        if (leitura.wait_for(std::chrono::milliseconds(2)) == std::future_status::ready) break;
        respiro();
    }
    respiro.Agora();
    leitura.get();
    if (!gravados.Completo()) return {};

    std::vector<bool> alterados(lidos.size());
    for (size_t i = 0; i < lidos.size(); ++i) {
        const auto& [cod, impressao] = lidos[i];
        alterados[i] = !impressao || !gravados.Inalterado(cod, *impressao);
        // A later record of the same product compares with what this one writes.
        if (alterados[i]) gravados.Esquece(cod);
    }
    return alterados;
}

// After a full update: every product this transaction did not write (no longer sent) and every
// one sent as not exported. The same end as marking every product 0 first and deleting the
// zeros, without rewriting the whole table; done in ranges of codes so the window stays alive.
// A failure does not stop the update: its text lands in MsgErroSQL, as it always has.
void ExcluiAusentes(TDM& dm, std::vector<int> codigos, Respiro& respiro) {
    std::sort(codigos.begin(), codigos.end());
    // Ranges [inicio[i], inicio[i + 1] - 1] that cover every possible code.
    std::vector<int> inicio = {std::numeric_limits<int>::min()};
    for (size_t i = CodigosPorExclusao; i < codigos.size(); i += CodigosPorExclusao)
        if (codigos[i] > inicio.back()) inicio.push_back(codigos[i]);

    Consulta q(QStringLiteral("QryExcluiProdutos"), &dm.DB, &dm.TransWrite);
    q.SQL = {"DELETE FROM PRODUTOS WHERE COD BETWEEN :DE AND :ATE AND",
             "(RDB$RECORD_VERSION <> CURRENT_TRANSACTION OR STATUS = 0)"};
    try {
        for (size_t i = 0; i < inicio.size(); ++i) {
            q.ParamByName(QStringLiteral("DE")) = inicio[i];
            q.ParamByName(QStringLiteral("ATE")) =
                i + 1 < inicio.size() ? inicio[i + 1] - 1 : std::numeric_limits<int>::max();
            EsperaMantendoJanelaViva(respiro, [&q] { q.ExecQuery(); });
        }
    } catch (const std::exception& e) {
        dm.ctx.MsgErroSQL = QStringLiteral("ExecuteSQL = ") + TextoDoErro(e) + QStringLiteral("\rTrans:") +
                            dm.TransWrite.Name;
    }
}

// The products about to be removed that hold a typed quantity: they leave the order with the
// catalogue, and the user must hear of it. Read in the update's own transaction, before removal.
std::vector<ProdutoNomeado> QuantidadesQueSaem(TDM& dm) {
    Consulta q(QStringLiteral("QryQuantidadesQueSaem"), &dm.DB, &dm.TransWrite);
    q.SQL = {"SELECT COD, NOME, QNT FROM PRODUTOS WHERE QNT > 0 AND",
             "(RDB$RECORD_VERSION <> CURRENT_TRANSACTION OR STATUS = 0) ORDER BY NOME, COD"};
    std::vector<ProdutoNomeado> saem;
    for (q.ExecQuery(); !q.Eof(); q.Next())
        saem.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(),
                        QStringLiteral("Qtd. ") + QString::number(q.Fields(2).AsInteger())});
    q.Close();
    return saem;
}

} // namespace

bool AtualizarProdutos(TDM& dm, const BuscaTabela& busca, bool parcial) {
    Contexto& ctx = dm.ctx;
    ctx.ui.MostraDica(parcial ? QStringLiteral("Atualizando Produtos Parcial...")
                              : QStringLiteral("Atualizando Produtos..."));
    QByteArray documento;
    if (!BuscaMostrandoErro(ctx, busca, {u"PRODUTOS"_qs, u"ZUNA_PRODUTOS"_qs, parcial, {}}, documento))
        return false;
    if (parcial && documento == "-9") return true;

    Respiro respiro(ctx.ui);
    respiro.Agora();
    QString codigo;
    std::vector<ProdutoNomeado> saem;
    try {
        if (!dm.TransWrite.Active()) dm.TransWrite.StartTransaction();
        // A full update must touch every product it keeps: what it did not write this
        // transaction is what it removes. A partial one skips the products that did not change:
        // those it can tell from what is stored without the engine, then those the engine
        // finds unchanged.
        Consulta alterados(QStringLiteral("QryGravaProdutoAlterado"), &dm.DB, &dm.TransWrite);
        alterados.SQL = SqlGravaProdutoAlterado();
        std::vector<bool> escrever;
        if (parcial) escrever = RegistrosAlterados(dm, alterados, documento, codigo, respiro);
        std::vector<int> codigos;
        if (escrever.empty() || std::find(escrever.begin(), escrever.end(), true) != escrever.end())
            codigos = GravaRegistros(dm, parcial ? alterados : dm.QryInsProd,
                                     escrever.empty() ? nullptr : &escrever, documento, codigo, respiro);
        documento = QByteArray();
        if (!parcial) {
            saem = QuantidadesQueSaem(dm);
            ExcluiAusentes(dm, std::move(codigos), respiro);
        }
        // With forced writes the commit puts every page still in the cache on disk: seconds.
        EsperaMantendoJanelaViva(respiro, [&dm] { dm.TransWrite.Commit(); });
    } catch (const std::exception& e) {
        try {
            if (dm.TransWrite.Active()) dm.TransWrite.Rollback();
        } catch (const std::exception&) {
            // The connection is gone: nothing was committed all the same.
        }
        ctx.ui.MsgErro(QStringLiteral("Erro ao Atualizar Produtos!\r") + TextoDoErro(e) +
                       QStringLiteral("\rProd.: ") + codigo);
        return false;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    if (!parcial) ctx.DadosCli.DtLastImportCompleta = agora;
    ctx.DadosCli.DtLastImport = agora;
    ctx.ui.MostraDica(QStringLiteral("Atualização de Produtos Concluída!"));
    if (!saem.empty())
        ctx.ui.MsgAviso(QStringLiteral("Atenção:\rA Distribuidora Não Oferece Mais Estes Itens, "
                                       "Que Saíram do Seu Pedido:\r") +
                        ListaProdutosNomeados(saem));
    return true;
}
