/*
 * Chooses the working server at startup. Server 1's status script is polled first, then server
 * 2's, and the server that answers "S" stays selected. The version check then runs against that
 * server, and it may lock the program and start the self-update. Each check calls DefineServidor
 * itself, so ctx is left pointing at the last server tried, even when selection fails.
 */
#include "net/SelecionaServidor.h"

#include "common/Contexto.h"
#include "common/Texto.h"
#include "net/ConsultaURL.h"
#include "net/DefineServidor.h"
#include "net/LinhasResposta.h"
#include "net/PostaScript.h"
#include "net/TemposRede.h"

namespace {

constexpr int TentativasStatus = 3;
constexpr int PausaStatusMs = 1000;

// Headline, advice and transport error are separated by CR.
QString AvisoConexao(const QString& primeiraLinha, const QString& erro) {
    return primeiraLinha +
           QStringLiteral("\rVerifique Sua Conexão Com a Internet!"
                          "\rTente Fechar o sistema e Abrir Novamente.\rErro:") +
           erro;
}

} // namespace

bool VerificaServidor(Contexto& ctx, int servidor, QString& erro) {
    erro.clear();
    DefineServidor(ctx, servidor);
    QString pontos = QStringLiteral(".");
    QString resposta;
    // The dots grow by one on each try ('.', '..', '...'), so the tip visibly changes between
    // attempts.
    for (int tentativa = 1; tentativa <= TentativasStatus; ++tentativa) {
        ctx.ui.MostraDica(QStringLiteral("Verificando Conexão com Servidor ") + QString::number(servidor) +
                          pontos);
        if (tentativa > 1) PausaRede(ctx.ui, PausaStatusMs);
        pontos += u'.';
        // A failed query only keeps the window alive; the loop still goes on to the next try.
        if (!ConsultaURL(ctx, ctx.DadosCli.PGWeb + ScriptsWeb::Status.nome, resposta, erro,
                         TempoRede(ScriptsWeb::Status.tempoLeituraMs)))
            ctx.ui.MantemJanelaViva();
        // "N" ends polling because the server did answer; anything else, such as an error page, is
        // tried again.
        if (resposta == QLatin1String("S") || resposta == QLatin1String("N")) break;
    }
    return resposta == QLatin1String("S");
}

int VerificaVersaoMinima(Contexto& ctx, int servidor, QString& erro) {
    erro.clear();
    DefineServidor(ctx, servidor);
    ctx.ui.MostraDica(QStringLiteral("Verificando Versão Mínima Servidor ") + QString::number(servidor) +
                      u'.');
    const RespostaHTTP r =
        PostaUrlEncoded(ctx, ScriptsWeb::VersaoMinima, {{QStringLiteral("cnpj"), ctx.DadosCli.CnpjWEB}});
    if (!r.ok) {
        ctx.ui.MantemJanelaViva();
        erro = r.erro;
        return -1;
    }
    // A reply of other than two lines gives -1 with erro empty, though VersaoMin and VersaoDown
    // may already hold the lines that were there.
    if (!LeVersoesServidor(r.Texto(), ctx.DadosCli.VersaoMin, ctx.DadosCli.VersaoDown)) return -1;

    // Only the minimum version is compared; VersaoDown is not used here.
    if (VersaoMenor(ctx.VersaoSistema, ctx.DadosCli.VersaoMin)) {
        ctx.BloqueiaSistema(QStringLiteral("13"));
        // The program is locked whether or not an update hook is set.
        if (ctx.AtualizarSistema) ctx.AtualizarSistema(ctx);
        return 0;
    }
    return 1;
}

bool SelecionaServidor(Contexto& ctx) {
    QString erro;
    int servidor = 1;
    // Server 2 is tried only after server 1 fails, and erro then holds server 2's error for the
    // box.
    if (!VerificaServidor(ctx, 1, erro)) {
        servidor = 2;
        if (!VerificaServidor(ctx, 2, erro)) {
            ctx.ui.MsgAvisoConfirmado(AvisoConexao(
                QStringLiteral("Erro Tentar Conexão Com o Servidor Principal e Secundário."), erro));
            return false;
        }
    }
    // Both 0 and -1 make selection fail, while the server stays selected in ctx.
    if (VerificaVersaoMinima(ctx, servidor, erro) != 1) {
        // A self-update that is installing ends the program: no box in its way.
        if (!ctx.Encerrando)
            ctx.ui.MsgAvisoConfirmado(
                AvisoConexao(QStringLiteral("Erro Buscar Informações de Versão Mínima."), erro));
        return false;
    }
    return true;
}
