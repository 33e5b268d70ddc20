/*
 * Builds the distributor's update archive. It loads the edition's profile into a console context,
 * then points that context's system path at a temporary folder and its download path at the output
 * folder so that NomesDaAtualizacao yields the file names the program uses. It then zips the
 * program folder, appends the ZIP to a copy of the installer, and packs that with the edition's
 * archive password.
 */
#include "tools/instalador/empacota/EmpacotaAtualizacao.h"
#include "app/DadosDistribuidora.h"
#include "app/Edicao.h"
#include "common/Contexto.h"
#include "common/InteracaoConsole.h"
#include "config/Zip.h"
#include "maintenance/AtualizarSistema.h"
#include "tools/instalador/PacoteInstalador.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// QFile::encodeName converts to the local file-system encoding, so non-ASCII folder names reach
// std::filesystem intact.
std::filesystem::path Caminho(const QString& texto) {
    return std::filesystem::path(QFile::encodeName(texto).toStdString());
}

// The edition's profile in a context of its own, as the program loads it.
void CarregaEdicao(Contexto& ctx) {
    DefineEdicao(ctx, IdDistribuidoraEdicao());
    CarregaDadosDistribuidora(ctx);
}

} // namespace

// Loads a fresh context on each call; nothing is kept between calls.
QString NomeDistribuidoraEdicao() {
    InteracaoConsole ui;
    Contexto ctx(ui);
    CarregaEdicao(ctx);
    return ctx.DadosCli.NomeDistrib;
}

bool EmpacotaAtualizacao(const QString& instalador, const QString& pastaPrograma, const QString& pastaSaida,
                         const QString& versao, QString& arquivo, QString& erro) {
    InteracaoConsole ui;
    Contexto ctx(ui);
    CarregaEdicao(ctx);
    // An empty distributor name is refused before any file is written.
    if (ctx.DadosCli.NomeDistrib.isEmpty()) {
        erro = QStringLiteral("edição sem distribuidora: ") + ctx.IdDistribuidora;
        return false;
    }
    // The temporary folder and everything in it, pacote.zip included, is removed when this
    // function returns.
    QTemporaryDir temporaria;
    if (!temporaria.isValid() || !QDir().mkpath(pastaSaida)) {
        erro = QStringLiteral("não foi possível criar as pastas de trabalho");
        return false;
    }
    // The program's own names: the installer as it lands beside the program, the archive as it
    // sits in the download folder.
    ctx.PathSistema = temporaria.path() + u'/';
    // Made absolute, so the names derived from it do not depend on the current directory.
    ctx.DadosCli.PGDown = QFileInfo(pastaSaida).absoluteFilePath() + u'/';
    ctx.DadosCli.VersaoDown = versao;
    const NomesAtualizacao nomes = NomesDaAtualizacao(ctx);
    const QString pacote = temporaria.filePath(QStringLiteral("pacote.zip"));
    std::string e;
    if (!CriaPacote(Caminho(pastaPrograma), Caminho(pacote), e) ||
        !JuntaPacote(Caminho(instalador), Caminho(pacote), Caminho(nomes.instaladorLocal), e)) {
        erro = QString::fromStdString(e);
        return false;
    }
    // CriaZip's own message goes straight into erro.
    if (!CriaZip(nomes.instaladorLocal, nomes.arquivoRemoto, ctx.SenhaZip, 5, &erro)) return false;
    arquivo = nomes.arquivoRemoto;
    return true;
}
