/*
 * Runs the self-update from the main window. AtualizarSistema clears files left by an earlier run.
 * BaixaEInstala then downloads the archive, and AtualizacaoAutentica fetches the manifest and its
 * detached signature and checks both. Only after that is the archive unpacked and its installer
 * started. Each entry point calls Inicia before any step and Finaliza after every outcome, so the
 * progress bar and the wait cursor are always restored. AtualizarZunaLOCAL1Click skips download
 * and verification and starts the installer already in the program folder.
 */
#include "maintenance/AtualizarSistema.h"
#include "common/Interacao.h"
#include "common/Servicos.h"
#include "common/Texto.h"
#include "config/Compactacao.h"
#include "config/Configuracao.h"
#include "maintenance/AjustesManutencao.h"
#include "maintenance/AssinaturaAtualizacao.h"
#include "maintenance/BaixarArquivo2.h"
#include "maintenance/ManifestoAtualizacao.h"
#include <QFile>
#include <QFileInfo>

namespace {

// Prefix of every refusal message; the trailing \r puts the reason on its own line of the message
// box.
const QString Recusada = QStringLiteral("Atualização Recusada!\r");

// Writes the step both to the hint area and to the notice; Finaliza blanks both afterwards.
void MostraEtapa(Contexto& ctx, const QString& dica, const QString& aviso) {
    ctx.ui.MostraDica(dica);
    ctx.ui.MostraAviso(aviso);
}

void MostraEtapaInstalacao(Contexto& ctx) {
    MostraEtapa(ctx, QStringLiteral("Atualizando o Sistema ZUNA.  Aguarde..."),
                QStringLiteral("Atualizando o Sistema ZUNA..."));
}

// The system's package manager owns a packaged program's files; replacing them from here would
// leave the package's records wrong, and the user has no right to them anyway.
bool AtualizacaoPeloSistema(Contexto& ctx) {
    // Runs before Inicia in both entry points, so a packaged install returns without showing the
    // bar or the wait cursor.
    if (!ctx.InstalacaoPacote) return false;
    // With no chosen download version the message names the newest version, rather than showing an
    // empty one.
    const QString versao =
        ctx.DadosCli.VersaoDown.isEmpty() ? QStringLiteral("Mais Recente") : ctx.DadosCli.VersaoDown;
    ctx.ui.MsgAviso(QStringLiteral("Este ZUNA Foi Instalado Pelo Pacote do Sistema.\rO Administrador do "
                                   "Computador Deve Instalar a Versão ") +
                    versao + QStringLiteral(" do Pacote ZUNA."));
    return true;
}

void Inicia(Contexto& ctx) {
    ctx.ui.MostraBarraProgresso(true);
    ctx.ui.CursorEspera(true);
}

// Undoes Inicia and also blanks the hint and notice that the steps left behind. Every path out of
// an update, refused or failed, passes here.
void Finaliza(Contexto& ctx) {
    ctx.ui.MostraBarraProgresso(false);
    ctx.ui.MostraDica(QString());
    ctx.ui.MostraAviso(QString());
    ctx.ui.EscondeAviso();
    ctx.ui.CursorEspera(false);
}

void InstaladorNaoEncontrado(Contexto& ctx, const QString& instalador) {
    ctx.ui.MsgErro(QStringLiteral("Arquivo de Atualização Não Encontrado!") + instalador);
}

// The same text covers a signature that fails and a validly signed manifest that does not match
// the archive, so the user sees one message for either.
const QString NaoConfere = Recusada + QStringLiteral("A Assinatura Digital da Atualização Não Confere.");

// The signed manifest names this archive, with its digest, and a version newer than this program:
// an older signed archive served again cannot take the program back.
bool ManifestoConfere(Contexto& ctx, const NomesAtualizacao& n) {
    QFile f(n.manifestoLocal);
    // Reads one byte more than the limit so LeManifesto can tell an oversized file from one
    // exactly at the limit; a file that cannot be opened yields no manifest and is refused like a
    // bad one.
    const auto m = f.open(QIODevice::ReadOnly) ? LeManifesto(f.read(LimiteManifestoBytes + 1)) : std::nullopt;
    // Only the archive's bare name is compared, so the server path in arquivoRemoto does not
    // matter. A hash that failed comes back empty and cannot equal the 32-byte digest from the
    // manifest.
    if (!m || m->arquivo != QFileInfo(n.arquivoRemoto).fileName() ||
        m->sha256 != Sha256DoArquivo(n.arquivoLocal)) {
        ctx.ui.MsgErro(NaoConfere);
        return false;
    }
    // The installed version goes first. The message shows both versions so the user can see which
    // one was offered.
    if (!VersaoMenor(ctx.VersaoSistema, m->versao)) {
        ctx.ui.MsgErro(Recusada + QStringLiteral("A Versão da Atualização (%1) Não É Mais Nova Que a Versão "
                                                 "Instalada (%2).")
                                      .arg(m->versao, ctx.VersaoSistema));
        return false;
    }
    return true;
}

// Only an archive named by a manifest that the distributor's key signed may be unpacked and run.
bool AtualizacaoAutentica(Contexto& ctx, const NomesAtualizacao& n) {
    // Both small files use the signature limit and pass false for mostraErro, so a missing
    // manifest or signature yields only the single message below.
    if (!BaixarArquivo2(ctx, n.manifestoRemoto, n.manifestoLocal, false, LimitesDownload::Assinatura) ||
        !BaixarArquivo2(ctx, n.assinaturaRemota, n.assinaturaLocal, false, LimitesDownload::Assinatura)) {
        ctx.ui.MsgErro(Recusada +
                       QStringLiteral("Assinatura Digital da Atualização Não Encontrada no Servidor."));
        return false;
    }
    // The key text is kept so it can be shown when the verifier rejects it.
    const QString chave = ChavePublicaAtualizacao(ctx);
    // The signature covers the manifest, not the archive; the archive is tied to it only
    // afterwards, through ManifestoConfere's name and digest checks.
    switch (VerificaAssinatura(n.manifestoLocal, n.assinaturaLocal, chave)) {
    case ResultadoAssinatura::Confere:
        return ManifestoConfere(ctx, n);
    case ResultadoAssinatura::ChaveInvalida:
        ctx.ui.MsgErro(Recusada +
                       QStringLiteral("Chave Pública da Distribuidora Não Encontrada ou Inválida: ") + chave);
        return false;
    case ResultadoAssinatura::NaoConfere:
        // Falls through to the shared refusal after the switch.
        break;
    }
    ctx.ui.MsgErro(NaoConfere);
    return false;
}

// Starts the installer, clears both import dates so the next update fetches everything, saves
// and ends, also when the installer could not start.
void InstalaAtualizacao(Contexto& ctx, const QString& instalador) {
    // Unpacked files carry no mode of their own.
    QFile::setPermissions(instalador, QFile::permissions(instalador) | QFile::ReadOwner | QFile::ExeOwner);
    // A permission change that failed shows up here as a file that is not executable.
    if (QFileInfo(instalador).isExecutable()) {
        QString erro;
        // ExecutaArquivo fills erro, but erro is not read here.
        ExecutaArquivo(instalador, ParametrosInstalador(ctx), erro, true, &ctx.ui);
    } else {
        ctx.ui.MsgErro(QStringLiteral("Arquivo EXE Inválido."));
    }
    ctx.DadosCli.DtLastImportCompleta = QDateTime();
    ctx.DadosCli.DtLastImport = QDateTime();
    GravaConfiguracao(ctx);
    ctx.EncerraAplicacao();
}

void BaixaEInstala(Contexto& ctx, const NomesAtualizacao& n) {
    MostraEtapa(ctx, QStringLiteral("Baixando a Atualização do Sistema ZUNA.  Aguarde..."),
                QStringLiteral("Baixando Atualizador..."));
    // BaixarArquivo2 has already shown the error and removed any partial file, so only the hint is
    // cleared here; the notice stays until Finaliza.
    if (!BaixarArquivo2(ctx, n.arquivoRemoto, n.arquivoLocal, true, LimitesDownload::Atualizacao)) {
        ctx.ui.MostraDica(QString());
        return;
    }
    // The result is kept so the manifest and the signature are deleted on both outcomes before it
    // is acted on.
    const bool autentica = AtualizacaoAutentica(ctx, n);
    QFile::remove(n.manifestoLocal);
    QFile::remove(n.assinaturaLocal);
    if (!autentica) {
        // An archive that failed verification is not kept on disk.
        QFile::remove(n.arquivoLocal);
        return;
    }
    MostraEtapaInstalacao(ctx);
    // Unpacking must produce instaladorLocal beside the program; whether it did is checked
    // separately below.
    if (!DescompactaArquivo(ctx, n.arquivoLocal)) {
        ctx.ui.MsgErro(QStringLiteral("Erro Ao Descompactar Arquivo!"));
        return;
    }
    QFile::remove(n.arquivoLocal);
    // Returning the void call ends BaixaEInstala right after reporting the missing installer.
    if (!QFileInfo::exists(n.instaladorLocal)) return InstaladorNaoEncontrado(ctx, n.instaladorLocal);
    InstalaAtualizacao(ctx, n.instaladorLocal);
}

} // namespace

// PGDown and PathSistema are joined without a separator, so each must already end in one. With
// VersaoDown "2.0.23" the remote name ends in "2_0_23.zipi", while the local names carry no
// version. Every run therefore writes the same local files, which AtualizarSistema deletes first.
NomesAtualizacao NomesDaAtualizacao(const Contexto& ctx) {
    const QString base = QStringLiteral("Atualizacao_ZUNA_") + ctx.DadosCli.NomeDistrib;
    NomesAtualizacao n;
    n.arquivoLocal = ctx.PathSistema + base + QStringLiteral(".zipi");
    n.instaladorLocal = ctx.PathSistema + base + QStringLiteral(".exe");
    // A copy is taken because replace changes the string it is called on.
    n.arquivoRemoto = ctx.DadosCli.PGDown + base + QString(ctx.DadosCli.VersaoDown).replace(u'.', u'_') +
                      QStringLiteral(".zipi");
    n.manifestoRemoto = n.arquivoRemoto + QStringLiteral(".manifesto");
    n.manifestoLocal = n.arquivoLocal + QStringLiteral(".manifesto");
    n.assinaturaRemota = n.arquivoRemoto + QStringLiteral(".sig");
    n.assinaturaLocal = n.arquivoLocal + QStringLiteral(".sig");
    return n;
}

// Example: PathSistema /a"b/ gives ` /Silent /DIR="/a"""b/"`.
QString ParametrosInstalador(const Contexto& ctx) {
    // The parameters become an argument list, where three double quotes stand for one.
    const QString pasta = QString(ctx.PathSistema).replace(u'"', QStringLiteral("\"\"\""));
    return QStringLiteral(" /Silent /DIR=\"") + pasta + QLatin1Char('"');
}

void AtualizarSistema(Contexto& ctx) {
    // Checked before Inicia, so a refused run or one during shutdown leaves the window untouched.
    if (ctx.Encerrando || AtualizacaoPeloSistema(ctx)) return;
    const NomesAtualizacao n = NomesDaAtualizacao(ctx);
    Inicia(ctx);
    // Leftovers from an earlier run are deleted first, so a stale installer or manifest is not
    // taken for this run's files.
    for (const QString& velho : {n.arquivoLocal, n.instaladorLocal, n.manifestoLocal, n.assinaturaLocal})
        QFile::remove(velho);
    BaixaEInstala(ctx, n);
    Finaliza(ctx);
}

// Skips download, manifest and signature: it starts the installer file found in the program
// folder, if one is there.
void AtualizarZunaLOCAL1Click(Contexto& ctx) {
    if (ctx.Encerrando || AtualizacaoPeloSistema(ctx)) return;
    const QString instalador = NomesDaAtualizacao(ctx).instaladorLocal;
    Inicia(ctx);
    MostraEtapaInstalacao(ctx);
    if (QFileInfo::exists(instalador))
        InstalaAtualizacao(ctx, instalador);
    else
        InstaladorNaoEncontrado(ctx, instalador);
    Finaliza(ctx);
}

// The server choice runs first so that NomesDaAtualizacao builds its names from the fresh
// selection; with no selector given, the update still runs.
void btnAtualizacaoClick(Contexto& ctx, const std::function<void(Contexto&)>& selecionaServidor) {
    if (selecionaServidor) selecionaServidor(ctx);
    AtualizarSistema(ctx);
}
