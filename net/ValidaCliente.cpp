/*
 * Logs the client in to the server and fills the client data from the reply. ValidaCliente runs a
 * loop. It opens the data dialog when forced or when data is missing, writes the program path to
 * the registry and posts the login form through GetDadosValidaCli. It then splits the reply into
 * lines and lets ConfereRespostaLogin classify them. Every refusal shows its error and forces the
 * dialog on the next pass. An accepted reply is stored in DadosCli, which the form builder, the
 * dialog and the reply reader all share, and VerificaCliente then gives the final answer from the
 * stored values.
 */
#include "net/ValidaCliente.h"

#include "common/Contexto.h"
#include "common/Servicos.h"
#include "net/LinhasResposta.h"
#include "net/PostaScript.h"
#include "net/RespostaLogin.h"

#include <QStringList>

namespace {

// Letters a to z only: the server compares the password as the old client sent it.
QString MaiusculasAscii(QString texto) {
    // Only ASCII letters change, so accented letters keep their case: "ação1" becomes "AçãO1".
    for (QChar& c : texto)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return texto;
}

// Every field comes from DadosCli or the context, except the terminal name, which is the
// computer's name. "obs" is always sent empty.
FormularioHTTP FormularioLogin(const Contexto& ctx) {
    const TDadosCli& cli = ctx.DadosCli;
    FormularioHTTP form;
    form.AdicionaCampo(QStringLiteral("codcli"), QString::number(cli.Cod));
    form.AdicionaCampo(QStringLiteral("chave"), ctx.IdDistribuidora);
    form.AdicionaCampo(QStringLiteral("cnpj"), cli.CNPJCli);
    form.AdicionaCampo(QStringLiteral("senhacli"), MaiusculasAscii(cli.Senha));
    form.AdicionaCampo(QStringLiteral("versao"), ctx.VersaoSistema);
    form.AdicionaCampo(QStringLiteral("nometerm"), NomeComputador());
    form.AdicionaCampo(QStringLiteral("ntcli"), QString::number(cli.NTerminal));
    // The server takes the distributor's CNPJ under the same name, after the client's.
    form.AdicionaCampo(QStringLiteral("cnpj"), cli.CnpjWEB);
    form.AdicionaCampo(QStringLiteral("cnpjcli"), cli.CNPJCli);
    form.AdicionaCampo(QStringLiteral("obs"), QString());
    return form;
}

// A code of 0, an empty CNPJ or an empty password counts as missing. The check runs before the
// dialog to decide whether to open it, and again after it, because the dialog may close with a
// field still blank.
bool FaltaDadoCliente(const TDadosCli& cli) {
    return cli.Cod == 0 || cli.CNPJCli.isEmpty() || cli.Senha.isEmpty();
}

// The key's last part is the distributor's name, so each distributor keeps its own LastDir. It is
// written before every login attempt, refused ones included.
void GravaLastDir(Contexto& ctx) {
    GravaRegistro(QStringLiteral("HKEY_CURRENT_USER"),
                  QStringLiteral("\\Software\\Quorvex Sistemas\\ZUNA_") + ctx.DadosCli.NomeDistrib,
                  QStringLiteral("LastDir"), QStringLiteral("STRING"), ctx.PathSistema, &ctx.ui);
}

} // namespace

QString GetDadosValidaCli(Contexto& ctx) {
    const RespostaHTTP r = PostaFormulario(ctx, ScriptsWeb::ValidaCliente, FormularioLogin(ctx));
    const QString texto = r.Texto();
    // The body text is shown together with the transport error, and the caller gets an empty text
    // in place of a reply.
    if (!r.ok) {
        ctx.ui.MsgErro(
            QStringLiteral("Erro Ao Validar Dados do Cliente. Verifique sua Conexão Com a Internet!"
                           "\rResp:") +
            texto + QStringLiteral("\rErro:") + r.erro);
        return {};
    }
    // Only the first five characters are compared after trimming, so a reply that opens with
    // "<?php" gets the marker text in place of its contents.
    if (texto.left(5).trimmed() == QLatin1String("<?php")) return QStringLiteral("Codigo_PHP");
    // With the separators turned into line breaks, SeparaLinhas in ValidaCliente can split the
    // reply.
    return TrocaSeparadores(texto);
}

bool ValidaCliente(Contexto& ctx, bool forca) {
    TDadosCli& cli = ctx.DadosCli;
    // Every refusal asks again with the dialog, until the login passes or the dialog is cancelled.
    for (;; forca = true) {
        ctx.ui.MostraDica(QStringLiteral("Realizando Login..."));
        if (forca || FaltaDadoCliente(cli)) {
            // At a first start the dialog would otherwise open behind whatever the user was doing.
            ctx.ui.TrazerParaFrente();
            if (!ctx.ui.PedeDadosCliente(cli)) return false;
        }
        if (FaltaDadoCliente(cli)) {
            ctx.ui.MsgErro(
                QStringLiteral("Erro Ao Validar Dados do Cliente! Existe Alguma Informação Em Branco."));
            // The loop's step sets forca, so the next pass opens the dialog even though the data
            // may now be complete.
            continue;
        }
        GravaLastDir(ctx);
        const QString resposta = GetDadosValidaCli(ctx);
        const QStringList linhas = SeparaLinhas(resposta);
        // Each refusal shows the raw reply for diagnosis and continues the loop, which reopens the
        // dialog so the user can correct the data.
        switch (ConfereRespostaLogin(linhas, cli.Cod)) {
        case ResultadoLogin::PoucasLinhas:
            ctx.ui.MsgErro(QStringLiteral("Erro Ao Validar Dados do Cliente! (1)\r") + resposta);
            continue;
        case ResultadoLogin::TerminalInvalido:
            ctx.ui.MsgErro(QStringLiteral("Erro Ao Validar Dados do Cliente! (2)\r") + linhas[0] + u'\r' +
                           resposta);
            continue;
        case ResultadoLogin::CodigoDiferente:
            ctx.ui.MsgErro(QStringLiteral("Erro Ao Validar Dados do Cliente. Código Inválido\r") + resposta);
            continue;
        case ResultadoLogin::Aceito:
            break;
        }
        // Only an accepted reply gets here. It must be stored before the check, since
        // VerificaCliente reads Cod and NTerminal from DadosCli.
        GuardaRespostaLogin(cli, linhas);
        // A false from the check ends the loop at once, with no new dialog.
        return VerificaCliente(ctx);
    }
}

// The checks run in order and only the first failure is shown. For example, NTerminal 100 gives
// "Cod do Terminal Inválido!" with "NT=100", and the lock flag is never looked at.
bool VerificaCliente(Contexto& ctx) {
    const TDadosCli& cli = ctx.DadosCli;
    if (cli.Cod == 0) {
        ctx.ui.MsgErro(QStringLiteral("Cod do Cliente Inválido!"));
        return false;
    }
    if (cli.NTerminal == 0 || cli.NTerminal >= 100) {
        ctx.ui.MsgErro(QStringLiteral("Cod do Terminal Inválido!\rNT=") + QString::number(cli.NTerminal));
        return false;
    }
    if (ctx.SistemaBloqueado) {
        ctx.ui.MsgErro(QStringLiteral("Sistema Bloqueado!"));
        return false;
    }
    return true;
}
