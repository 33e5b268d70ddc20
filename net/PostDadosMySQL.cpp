/*
 * Uploads one zipped file to the table-writing script, together with the client fields. The form
 * is rebuilt for every attempt, and the loop repeats until the reply starts with "6" or the
 * attempts run out. This loop never changes server.
 */
#include "net/PostDadosMySQL.h"

#include "common/Contexto.h"
#include "common/Texto.h"
#include "net/PostaScript.h"
#include "net/TemposRede.h"

#include <QFileInfo>

namespace {

constexpr int PausaEntreTentativasMs = 2000;

FormularioHTTP FormularioEnvio(const TDadosCli& cli, const QString& Tabela, const QString& Arquivo,
                               bool ExParcial) {
    // When the bare file name is blank, the table name stands in for it.
    QString nome = NomeSemExtensao(QFileInfo(Arquivo).fileName());
    if (nome.trimmed().isEmpty()) nome = Tabela;
    FormularioHTTP form;
    form.AdicionaCampo(QStringLiteral("cnpj"), cli.CnpjWEB);
    form.AdicionaCampo(QStringLiteral("tabela"), Tabela);
    form.AdicionaCampo(QStringLiteral("ufcliente"), cli.UF);
    form.AdicionaCampo(QStringLiteral("vendedor"), QStringLiteral("0"));
    form.AdicionaCampo(QStringLiteral("device_id"), QStringLiteral("DEVICE_ZUNA_CLIENT"));
    form.AdicionaArquivo(QStringLiteral("arquivo"), Arquivo, "application/zip");
    // exptotal is the inverse of ExParcial: "1" marks a full export.
    form.AdicionaCampo(QStringLiteral("exptotal"), ExParcial ? QStringLiteral("0") : QStringLiteral("1"));
    form.AdicionaCampo(QStringLiteral("nomearquivo"), nome);
    return form;
}

} // namespace

bool PostDadosMySQL(Contexto& ctx, const QString& Tabela, const QString& Arquivo, QString& Retorno,
                    QString& Erro, bool ExParcial, int NOver) {
    for (;; ++NOver) {
        Erro.clear();
        Retorno.clear();
        const RespostaHTTP r = PostaFormulario(ctx, ScriptsWeb::SetDadosKV,
                                               FormularioEnvio(ctx.DadosCli, Tabela, Arquivo, ExParcial));
        if (r.ok) {
            Retorno = r.Texto();
            if (Retorno.isEmpty()) {
                Erro = QStringLiteral("Retorno em Branco");
                return false;
            }
            if (Retorno.startsWith(u'6')) return true;
        } else {
            Erro = r.erro;
            // Each failed transport shows its own box, so a run that fails every time shows one
            // box per attempt.
            ctx.ui.MsgErro(Erro);
        }
        // The limit is checked after the error box and before the pause, so no pause follows the
        // last attempt.
        if (NOver > 4) return false;
        PausaRede(ctx.ui, PausaEntreTentativasMs);
    }
}
