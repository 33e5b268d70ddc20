/*
 * Fetches the two settings tables and the payment conditions through a BuscaTabela and reads their
 * records with TabelaJSON. Both settings readers go through LeConfiguracao: only a record whose
 * CODIGO is 1 changes DadosParametros, and a follow-up step runs once every record has been read.
 * The payment conditions replace CONDPGTO inside the TransWrite transaction, which any error rolls
 * back. Each routine reports its failure in an error box and answers false.
 */
#include "sync/ConfiguracoesServidor.h"

#include "sync/LeituraJSON.h"
#include "sync/TextoParaValor.h"

namespace {

// Reads every record of the settings tables; an error shows its message in the hint (after
// `dica`) and in an error box. What was read before the error stays.
bool LeConfiguracao(Contexto& ctx, const QByteArray& documento, const CamposJSON& campos, const QString& dica,
                    const std::function<void(const RegistroJSON&)>& porRegistro,
                    const std::function<void()>& depois) {
    // The callbacks run inside the try, so a field they cannot read is reported like a malformed
    // document.
    try {
        TabelaJSON tabela;
        // Records are read under the key "CONFIG", the tag both settings fetches ask for.
        tabela.Abre(documento, "CONFIG");
        RegistroJSON r(campos);
        while (tabela.Proximo(r))
            porRegistro(r);
        depois();
        return true;
    } catch (const std::exception& e) {
        const QString mensagem = TextoDoErro(e);
        ctx.ui.MostraDica(dica + mensagem);
        ctx.ui.MsgErro(mensagem);
        return false;
    }
}

// An integer column from a text: empty is NULL, a whole number is itself, anything else an error.
Valor InteiroDeTexto(const QString& texto, const char* campo) {
    // Spaces are trimmed first: " 12 " reads as 12 and a blank text as NULL, while "1.5" or "12a"
    // throws, quoting the untrimmed text.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return Valor();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw ErroLeituraJSON(u"Campo \""_qs + QString::fromLatin1(campo) +
                              u"\" não é um número inteiro: \""_qs + texto + u'"');
    return Valor(v);
}

} // namespace

bool AtualizarConfigEmpresa(Contexto& ctx, const BuscaTabela& busca) {
    ctx.ui.MostraDica(u"Atualizando Config. Empresa..."_qs);
    QByteArray documento;
    // Partial flag false and no condition: the whole MOB_CONFIG table is fetched.
    if (!BuscaMostrandoErro(ctx, busca, {u"CONFIG"_qs, u"MOB_CONFIG"_qs, false, {}}, documento)) return false;
    enum { CODIGO, UF_EMPRESA, APLICAR_LEI_REDUCAO_PMC, URL_DOWNLOAD_XML };
    static const CamposJSON campos = {"CODIGO", "UF_EMPRESA", "APLICAR_LEI_REDUCAO_PMC", "URL_DOWNLOAD_XML"};
    TDadosParametros& par = ctx.DadosParametros;
    return LeConfiguracao(
        ctx, documento, campos, u"Erro Ao Carregar Arquivo de Config. Empresa. Erro:"_qs,
        [&](const RegistroJSON& r) {
            // Records with any other code are skipped; when several records have code 1, the last
            // one wins.
            if (r.Inteiro(CODIGO) != 1) return;
            par.UFEmpresa = r.Texto(UF_EMPRESA);
            // Only exactly "S" turns the rule on; any other text, lower case included, leaves it
            // off.
            par.AplicarLeiReducaoPMC = r.Texto(APLICAR_LEI_REDUCAO_PMC) == u"S";
            par.UrlDownloadXml = r.Texto(URL_DOWNLOAD_XML);
        },
        [] {});
}

bool AtualizarParametros(Contexto& ctx, const BuscaTabela& busca) {
    ctx.ui.MostraDica(u"Atualizando Parametros..."_qs);
    QByteArray documento;
    if (!BuscaMostrandoErro(ctx, busca, {u"CONFIG"_qs, u"ZUNA_CONFIG"_qs, false, {}}, documento))
        return false;
    enum {
        CODIGO,
        VAL_MIN_PED,
        VAL_MIN_PCLA,
        VAL_MIN_COMPL,
        FRASE_ATEND,
        PODE_SEM_ESTOQUE,
        IGNORAR_LISTAPRCLI,
        CODLISTAPR
    };
    static const CamposJSON campos = {
        "CODIGO",      "VAL_MIN_PED",      "VAL_MIN_PCLA",       "VAL_MIN_COMPL",
        "FRASE_ATEND", "PODE_SEM_ESTOQUE", "IGNORAR_LISTAPRCLI", "CODLISTAPR"};
    TDadosParametros& par = ctx.DadosParametros;
    return LeConfiguracao(
        ctx, documento, campos, u"Erro Ao Carregar Arquivo de Parametros. Erro:"_qs,
        [&](const RegistroJSON& r) {
            if (r.Inteiro(CODIGO) != 1) return;
            par.ValMinPed = r.Decimal(VAL_MIN_PED);
            par.ValMinPcla = r.Decimal(VAL_MIN_PCLA);
            par.ValMinCompl = r.Decimal(VAL_MIN_COMPL);
            par.FraseAtend = r.Texto(FRASE_ATEND);
            par.Pode_Sem_Estoque = r.Inteiro(PODE_SEM_ESTOQUE) == 1;
            par.Ignorar_ListaPrCli = r.Inteiro(IGNORAR_LISTAPRCLI) == 1;
            par.CodListaPrecoPadrao = r.Texto(CODLISTAPR);
        },
        [&] {
            // Runs after all records: a default list code that reads as 0 becomes "1" before it
            // can replace the client's list, so the client never gets a zero code.
            if (TextoParaInteiro(par.CodListaPrecoPadrao) == 0) par.CodListaPrecoPadrao = u"1"_qs;
            if (par.Ignorar_ListaPrCli) ctx.DadosCli.codListaPrecos = par.CodListaPrecoPadrao;
        });
}

bool AtualizarCondicoesPagamento(TDM& dm, const BuscaTabela& busca) {
    Contexto& ctx = dm.ctx;
    ctx.ui.MostraDica(u"Atualizando Condições de Pagamento..."_qs);
    QByteArray documento;
    if (!BuscaMostrandoErro(ctx, busca, {u"COND_PGTO"_qs, u"MOB_CONDICOES_PAGAMENTO"_qs, false, {}},
                            documento))
        return false;
    enum { CODIGO, NOME, NUMERO_PARCELAS, PRAZO_MEDIO };
    static const CamposJSON campos = {"CODIGO", "NOME", "NUMERO_PARCELAS", "PRAZO_MEDIO"};
    DataSet& tb = dm.TbCondPgto;
    try {
        TabelaJSON tabela;
        // The document is opened before the dataset or table is touched, so a malformed reply
        // leaves CONDPGTO and the grid as they were.
        tabela.Abre(documento, "COND_PGTO");
        tb.Close();
        tb.Open();
        tb.UpdateTransaction = &dm.TransWrite;
        // An already active write transaction is joined rather than restarted, and the Commit
        // below ends it too.
        if (!dm.TransWrite.Active()) dm.TransWrite.StartTransaction();
        Consulta apaga(u"QryApagaCondPgto"_qs, &dm.DB, &dm.TransWrite);
        apaga.SQL.SetText(u"DELETE FROM CONDPGTO"_qs);
        apaga.ExecQuery();
        RegistroJSON r(campos);
        while (tabela.Proximo(r)) {
            tb.Append();
            tb.SetField(u"COD"_qs, r.Inteiro(CODIGO));
            tb.SetField(u"DESCRICAO"_qs, r.Texto(NOME));
            tb.SetField(u"NPCLAS"_qs, r.Inteiro(NUMERO_PARCELAS));
            // PRAZO_MEDIO arrives as text: an empty one is stored as NULL, and a non-integer
            // throws and rolls back the whole update.
            tb.SetField(u"PM"_qs, InteiroDeTexto(r.Texto(PRAZO_MEDIO), "PRAZO_MEDIO"));
            tb.Post();
        }
        dm.TransWrite.Commit();
        // Shows what is stored now, not the rows read before the delete.
        tb.Open();
        return true;
    } catch (const std::exception& e) {
        try {
            // A half-appended row is cancelled before the rollback, so the dataset is not left in
            // insert state.
            if (tb.State() == EstadoDataSet::Inserindo) tb.Cancel();
            if (dm.TransWrite.Active()) dm.TransWrite.Rollback();
            tb.Open();
        } catch (const std::exception&) {
            // Nothing was committed; the grid is reopened by the next cycle.
        }
        ctx.ui.MsgErro(u"Erro ao Atualizar Condição de Pagamento!\r"_qs + TextoDoErro(e));
        return false;
    }
}
