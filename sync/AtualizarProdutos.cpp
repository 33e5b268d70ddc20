#include "sync/AtualizarProdutos.h"

#include "sync/CamposProduto.h"
#include "sync/LeProduto.h"
#include "sync/ParametrosInsProd.h"

namespace {

// Records between two turns of the event loop: a few milliseconds of work.
constexpr int RegistrosEntreRespiros = 200;

// A statement of the update that may fail without stopping it; its error lands in MsgErroSQL,
// as it did when it ran on its own.
void ExecutaTolerante(TDM& dm, const char* sql) {
    Consulta q(QStringLiteral("QryAtualizaProdutos"), &dm.DB, &dm.TransWrite);
    q.SQL.SetText(QString::fromLatin1(sql));
    try {
        q.ExecQuery();
    } catch (const std::exception& e) {
        dm.ctx.MsgErroSQL = QStringLiteral("ExecuteSQL = ") + TextoDoErro(e) + QStringLiteral("\rTrans:") +
                            dm.TransWrite.Name;
    }
    dm.ctx.ui.MantemJanelaViva();
}

void GravaRegistros(TDM& dm, const QByteArray& documento, QString& codigo) {
    Contexto& ctx = dm.ctx;
    const AmbienteProduto amb{ctx.DadosCli, ctx.DadosParametros, QDate::currentDate(), ctx.ui};
    TabelaJSON tabela;
    tabela.Abre(documento, "PRODUTOS");
    RegistroJSON registro(CamposProduto());
    ParametrosInsProd parametros(dm.QryInsProd);
    LinhaProduto linha;
    for (int n = 1;; ++n) {
        codigo.clear();
        if (!tabela.Proximo(registro)) break;
        LeProduto(registro, amb, linha, codigo);
        parametros.Define(linha);
        dm.QryInsProd.ExecQuery();
        if (n % RegistrosEntreRespiros == 0) ctx.ui.MantemJanelaViva();
    }
    codigo.clear();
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

    QString codigo;
    try {
        if (!dm.TransWrite.Active()) dm.TransWrite.StartTransaction();
        if (!parcial) ExecutaTolerante(dm, "UPDATE PRODUTOS SET STATUS =0");
        GravaRegistros(dm, documento, codigo);
        // Products the distributor no longer sends, and those it sends as not exported.
        if (!parcial) ExecutaTolerante(dm, "DELETE FROM PRODUTOS WHERE STATUS =0");
        dm.TransWrite.Commit();
    } catch (const std::exception& e) {
        const QString mensagem = TextoDoErro(e);
        try {
            if (dm.TransWrite.Active()) dm.TransWrite.Rollback();
        } catch (const std::exception&) {
            // The connection is gone: nothing was committed all the same.
        }
        ctx.ui.MsgErro(QStringLiteral("Erro ao Atualizar Produtos!\r") + mensagem +
                       QStringLiteral("\rProd.: ") + codigo);
        return false;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    if (!parcial) ctx.DadosCli.DtLastImportCompleta = agora;
    ctx.DadosCli.DtLastImport = agora;
    ctx.ui.MostraDica(QStringLiteral("Atualização de Produtos Concluída!"));
    return true;
}
