/*
 * Finds, downloads and starts the remote-support tools. Ferramenta returns one fixed table per
 * tool. AbreSuporte prefers a copy installed on the system, then an executable copy in the program
 * folder, and downloads one with BaixarSuporte only when neither exists. A download needs a plain
 * file name from a setting and an https address, and it uses the support certificates. The file is
 * made executable only after it is stored whole.
 */
#include "maintenance/Suporte.h"
#include "common/Ajustes.h"
#include "common/Interacao.h"
#include "common/Servicos.h"
#include "maintenance/AjustesManutencao.h"
#include "maintenance/BaixarArquivo2.h"
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

// %1 takes the tool's name; shown for a tool whose table has no local build.
const QString TextoSemVersaoLinux =
    QStringLiteral("O %1 Não Tem Versão Para Linux!\rUse o AnyDesk ou o TeamViewer.");

QString CaminhoLocal(const Contexto& ctx, FerramentaSuporte f) {
    return ctx.PathSistema + Ferramenta(f).arquivoLocal;
}

// A directory can carry an execute bit, so isFile is required as well.
bool Executavel(const QString& caminho) {
    const QFileInfo info(caminho);
    return info.isFile() && info.isExecutable();
}

// The remote name comes from a setting: it must stay a plain name inside the support folder.
bool NomeSimples(const QString& nome) {
    static const QString permitidos = QStringLiteral("-_.+");
    // A leading dot rules out "..", and '/' is outside the allowed set, so the name cannot leave
    // the folder. Example: "tool-x86_64.AppImage" passes, "../x" fails.
    if (nome.isEmpty() || nome.startsWith(u'.') || nome.size() > 100) return false;
    return std::all_of(nome.cbegin(), nome.cend(), [](QChar c) {
        // The 0x80 test turns away non-ASCII letters and digits, which isLetterOrNumber alone
        // would accept.
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || permitidos.contains(c);
    });
}

// Plain http would let anyone on the way hand over a program that is then run.
bool BaixaExecutavel(Contexto& ctx, const QString& origem, const QString& destino) {
    // The whole address is tested, so the scheme comes from PastaDownloadsSuporte's folder.
    if (!origem.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        ctx.ui.MsgErro(
            QStringLiteral("Download do Suporte Recusado!\rO Endereço de Download Não É Seguro (https): ") +
            origem);
        return false;
    }
    if (!BaixarArquivo2(ctx, origem, destino, true, LimitesDownload::FerramentaSuporte,
                        CertificadosSuporte()))
        return false;
    // Execute bits are set only after BaixarArquivo2 has put the whole file in place. If they
    // cannot be set, the file is deleted so no unusable copy stays.
    const auto modo = QFile::permissions(destino) | QFile::ReadOwner | QFile::ExeOwner | QFile::ExeUser;
    if (QFile::setPermissions(destino, modo)) return true;
    QFile::remove(destino);
    ctx.ui.MsgErro(TextoErroBaixarArquivo);
    return false;
}

void Inicia(Contexto& ctx, FerramentaSuporte f, const QString& executavel) {
    ctx.ui.MantemJanelaViva();
    ctx.ui.MostraDica(Ferramenta(f).dicaInicio);
    QString erro;
    // This Inicia belongs to this file; the erro text from ExecutaArquivo is not read.
    ExecutaArquivo(executavel, QString(), erro, true, &ctx.ui);
}

} // namespace

// The statics are built once, on the first call. The table with an empty local build and a null
// setting name is the one that BaixarSuporte reports as having no Linux version.
const DadosFerramenta& Ferramenta(FerramentaSuporte f) {
    static const DadosFerramenta anyDesk{QStringLiteral("AnyDesk"),
                                         QStringLiteral("AnyDesk.AppImage"),
                                         "ZUNA_SUPORTE_ANYDESK",
                                         QStringLiteral("AnyDesk-x86_64.AppImage"),
                                         {QStringLiteral("anydesk"), QStringLiteral("/opt/anydesk/anydesk"),
                                          QStringLiteral("/usr/libexec/anydesk/anydesk")},
                                         QStringLiteral("Atualizando Suportes! Aguarde..."),
                                         QStringLiteral("Abrindo Suporte. Aguarde...")};
    static const DadosFerramenta supremo{QStringLiteral("Supremo"),
                                         QString(),
                                         nullptr,
                                         QString(),
                                         {},
                                         QStringLiteral("Atualizando Suportes! Aguarde..."),
                                         QStringLiteral("Abrindo Suporte. Aguarde...")};
    static const DadosFerramenta teamViewer{QStringLiteral("TeamViewer"),
                                            QStringLiteral("TeamViewer.AppImage"),
                                            "ZUNA_SUPORTE_TEAMVIEWER",
                                            QStringLiteral("TeamViewer-x86_64.AppImage"),
                                            {QStringLiteral("teamviewer"),
                                             QStringLiteral("/opt/teamviewer/tv_bin/script/teamviewer"),
                                             QStringLiteral("/opt/teamviewer/teamviewer")},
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
    // Values outside the enum get this table too.
    return anyDesk;
}

QString ArquivoRemoto(FerramentaSuporte f) {
    const DadosFerramenta& dados = Ferramenta(f);
    // A null setting name yields an empty name; otherwise the setting falls back to the default
    // file name.
    return dados.ajusteRemoto ? Ajuste(dados.ajusteRemoto, dados.arquivoRemotoPadrao) : QString();
}

QString FerramentaInstalada(FerramentaSuporte f) {
    for (const QString& nome : Ferramenta(f).instalado) {
        // Absolute entries are used as they are, while bare names are searched on PATH. The first
        // executable found, in list order, wins.
        const QString caminho = nome.startsWith(u'/') ? nome : QStandardPaths::findExecutable(nome);
        if (!caminho.isEmpty() && Executavel(caminho)) return caminho;
    }
    return {};
}

bool BaixarSuporte(Contexto& ctx, FerramentaSuporte f) {
    const DadosFerramenta& dados = Ferramenta(f);
    // Refused before any setting is read or the window changes.
    if (dados.arquivoLocal.isEmpty()) {
        ctx.ui.MsgAviso(TextoSemVersaoLinux.arg(dados.nome));
        return false;
    }
    const QString remoto = ArquivoRemoto(f);
    if (!NomeSimples(remoto)) {
        ctx.ui.MsgErro(QStringLiteral("Download do Suporte Recusado!\rNome de Arquivo Inválido: ") + remoto);
        return false;
    }
    // The cursor and the bar are set before the download and reset whatever the result.
    ctx.ui.CursorEspera(true);
    ctx.ui.MostraBarraProgresso(true);
    ctx.ui.MostraDica(dados.dicaDownload);
    const bool ok = BaixaExecutavel(ctx, PastaDownloadsSuporte() + remoto, CaminhoLocal(ctx, f));
    ctx.ui.MostraDica(ok ? QStringLiteral("Concluído") : QString());
    ctx.ui.CursorEspera(false);
    ctx.ui.MostraBarraProgresso(false);
    return ok;
}

void AbreSuporte(Contexto& ctx, FerramentaSuporte f) {
    // The copy the system keeps up to date comes first.
    const QString instalada = FerramentaInstalada(f);
    // An installed copy is started without any download.
    if (!instalada.isEmpty()) return Inicia(ctx, f, instalada);
    const QString local = CaminhoLocal(ctx, f);
    // A copy that is not executable never came whole from a download: fetch it again rather than
    // hand it to the desktop's opener.
    if (!Executavel(local) && !BaixarSuporte(ctx, f)) return;
    Inicia(ctx, f, local);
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

// The comparison is exact and case-sensitive; any other id, an empty one included, opens the
// default tool.
void btn4Click(Contexto& ctx) {
    if (ctx.IdDistribuidora == QLatin1String("KA"))
        AbrirTeamViwer1Click(ctx);
    else
        AbrirAnyDeskClick(ctx);
}

void AtualizarSuporte1Click(Contexto& ctx) {
    // Each tool is tried even when the one before it failed; the tool without a Linux build is
    // left out, so it shows no message here.
    for (FerramentaSuporte f : {FerramentaSuporte::AnyDesk, FerramentaSuporte::TeamViewer})
        BaixarSuporte(ctx, f);
}
