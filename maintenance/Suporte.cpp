#include "maintenance/Suporte.h"
#include "common/Interacao.h"
#include "common/Servicos.h"
#include "maintenance/AjustesManutencao.h"
#include "maintenance/BaixarArquivo2.h"
#include <QFile>
#include <QFileInfo>

namespace {

QString CaminhoLocal(const Contexto& ctx, FerramentaSuporte f) {
    return ctx.PathSistema + Ferramenta(f).arquivoLocal;
}

bool Executavel(const QString& caminho) {
    const QFileInfo info(caminho);
    return info.isFile() && info.isExecutable();
}

// Plain http would let anyone on the way hand over a program that is then run.
bool BaixaExecutavel(Contexto& ctx, const QString& origem, const QString& destino) {
    if (!origem.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        ctx.ui.MsgErro(
            QStringLiteral("Download do Suporte Recusado!\rO Endereço de Download Não É Seguro (https): ") +
            origem);
        return false;
    }
    if (!BaixarArquivo2(ctx, origem, destino, true, LimitesDownload::FerramentaSuporte,
                        CertificadosSuporte()))
        return false;
    const auto modo = QFile::permissions(destino) | QFile::ReadOwner | QFile::ExeOwner | QFile::ExeUser;
    if (QFile::setPermissions(destino, modo)) return true;
    QFile::remove(destino);
    ctx.ui.MsgErro(TextoErroBaixarArquivo);
    return false;
}

} // namespace

const DadosFerramenta& Ferramenta(FerramentaSuporte f) {
    static const DadosFerramenta anyDesk{QStringLiteral("AnyDesk.exe"), QStringLiteral("AnyDesk.exe"),
                                         QStringLiteral("Atualizando Suportes! Aguarde..."),
                                         QStringLiteral("Abrindo Suporte. Aguarde...")};
    static const DadosFerramenta supremo{QStringLiteral("Supremo.exe"), QStringLiteral("Supremo.exe"),
                                         QStringLiteral("Atualizando Suportes! Aguarde..."),
                                         QStringLiteral("Abrindo Suporte. Aguarde...")};
    static const DadosFerramenta teamViewer{QStringLiteral("TeamViewer.exe"),
                                            QStringLiteral("teamviewer.exe"),
                                            QStringLiteral("Atualizando Team Viewer! Aguarde..."),
                                            QStringLiteral("Abrindo Suporte TeamViewer. Aguarde...")};
    switch (f) {
    case FerramentaSuporte::Supremo:
        return supremo;
    case FerramentaSuporte::TeamViewer:
        return teamViewer;
    case FerramentaSuporte::AnyDesk:
        break;
    }
    return anyDesk;
}

bool BaixarSuporte(Contexto& ctx, FerramentaSuporte f) {
    const DadosFerramenta& dados = Ferramenta(f);
    ctx.ui.CursorEspera(true);
    ctx.ui.MostraBarraProgresso(true);
    ctx.ui.MostraDica(dados.dicaDownload);
    const bool ok = BaixaExecutavel(ctx, PastaDownloadsSuporte() + dados.arquivoRemoto, CaminhoLocal(ctx, f));
    ctx.ui.MostraDica(ok ? QStringLiteral("Concluído") : QString());
    ctx.ui.CursorEspera(false);
    ctx.ui.MostraBarraProgresso(false);
    return ok;
}

void AbreSuporte(Contexto& ctx, FerramentaSuporte f) {
    const QString local = CaminhoLocal(ctx, f);
    // A copy that is not executable never came whole from a download: fetch it again rather than
    // hand it to the desktop's opener.
    if (!Executavel(local) && !BaixarSuporte(ctx, f)) return;
    ctx.ui.MantemJanelaViva();
    ctx.ui.MostraDica(Ferramenta(f).dicaInicio);
    QString erro;
    ExecutaArquivo(local, QString(), erro, true, &ctx.ui);
}

void AbrirAnyDeskClick(Contexto& ctx) {
    AbreSuporte(ctx, FerramentaSuporte::AnyDesk);
}

void AbrirSupremo1Click(Contexto& ctx) {
    AbreSuporte(ctx, FerramentaSuporte::Supremo);
}

void AbrirTeamViwer1Click(Contexto& ctx) {
    AbreSuporte(ctx, FerramentaSuporte::TeamViewer);
}

void btn4Click(Contexto& ctx) {
    if (ctx.IdDistribuidora == QLatin1String("KA"))
        AbrirTeamViwer1Click(ctx);
    else
        AbrirAnyDeskClick(ctx);
}

void AtualizarSuporte1Click(Contexto& ctx) {
    for (FerramentaSuporte f :
         {FerramentaSuporte::AnyDesk, FerramentaSuporte::Supremo, FerramentaSuporte::TeamViewer})
        BaixarSuporte(ctx, f);
}
