/*
 * Works out where the program keeps its data and prepares that folder. A packaged install uses a
 * per-user folder named after the edition; otherwise the folder is the executable's, and ZUNA_HOME
 * can replace either one. DefineCaminhos fills every path in the context, creates the Files
 * subfolders and then seeds DADOS.DAT from the packaged empty copy.
 */
#include "app/Caminhos.h"
#include "app/Edicao.h"
#include "common/Ajustes.h"
#include "common/Contexto.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString ComBarra(const QString& pasta) {
    // Native separators become "/" and one trailing slash is ensured. For example, "C:\zuna"
    // becomes "C:/zuna/".
    QString p = QDir::fromNativeSeparators(pasta);
    return p.endsWith(u'/') ? p : p + u'/';
}

QString BancoVazio(const QString& pastaExecutavel) {
    return ComBarra(pastaExecutavel) + QLatin1String(BancoVazioPacote);
}

// One folder per edition, as each edition keeps its own client and catalogue.
QString PastaDadosUsuario() {
    // The edition code is lowercased for the folder name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zuna/") +
           IdDistribuidoraEdicao().toLower();
}

// Copied under a temporary name and renamed: a start cut short never leaves half a database that
// the next start would take for the user's.
bool PreparaBanco(const QString& pastaSistema, const QString& pastaExecutavel) {
    const QString banco = pastaSistema + QStringLiteral("DADOS.DAT");
    const QString vazio = BancoVazio(pastaExecutavel);
    // An existing database is never replaced. When there is no packaged copy there is nothing to
    // do, which also counts as success.
    if (QFileInfo::exists(banco) || !QFileInfo::exists(vazio)) return true;
    const QString copia = banco + QStringLiteral(".novo");
    // A ".novo" file left by an earlier try is removed first, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(copia);
    const bool ok = QFile::copy(vazio, copia) &&
                    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner) &&
                    QFile::rename(copia, banco);
    if (!ok) QFile::remove(copia);
    return ok;
}
} // namespace

bool InstalacaoPacote(const QString& pastaExecutavel) {
    const QFileInfo pasta(pastaExecutavel);
    // Either test is enough: the packaged file beside the executable, or a folder the user cannot
    // write to.
    return QFileInfo::exists(BancoVazio(pastaExecutavel)) || (pasta.isDir() && !pasta.isWritable());
}

QString PastaSistema(const QString& pastaExecutavel) {
    const QString padrao = InstalacaoPacote(pastaExecutavel) ? PastaDadosUsuario() : pastaExecutavel;
    // The setting is made absolute before the slash is added, so a relative ZUNA_HOME does not
    // depend on the later working folder.
    return ComBarra(QDir(Ajuste("ZUNA_HOME", padrao)).absolutePath());
}

bool DefineCaminhos(Contexto& ctx, const QString& pastaExecutavel) {
    ctx.PathSistema = PastaSistema(pastaExecutavel);
    ctx.PathFiles = ctx.PathSistema + QStringLiteral("Files/");
    ctx.PathFotos = ctx.PathFiles + QStringLiteral("Fotos/");
    ctx.PathRetornos = ctx.PathFiles + QStringLiteral("Retornos/");
    ctx.PathXmls = ctx.PathFiles + QStringLiteral("Xmls/");
    ctx.ArqTmp = ctx.PathSistema + QStringLiteral("tmp.dat");
    ctx.ArqConfig = ctx.PathSistema + QStringLiteral("Config.dat");
    ctx.ArqConfigBCK = ctx.PathFiles + QStringLiteral("Config.BCK");
    ctx.InstalacaoPacote = InstalacaoPacote(pastaExecutavel);
    bool ok = true;
    // Each mkpath runs even after a failure; the Files folder itself is created as their parent.
    for (const QString& pasta : {ctx.PathRetornos, ctx.PathFotos, ctx.PathXmls})
        ok &= QDir().mkpath(pasta);
    // The database is prepared only when all the folders exist.
    return ok && PreparaBanco(ctx.PathSistema, pastaExecutavel);
}

void ApagaArquivosTemporarios(const Contexto& ctx) {
    static const char16_t* const arquivos[] = {u"Produtos.Dat", u"Estoque.Dat", u"PAR.Dat",   u"CP.Dat",
                                               u"Produtos.CDS", u"Estoque.CDS", u"Param.CDS", u"CPGTO.CDS"};
    // Without this guard, an unset PathFiles would make the names relative to the working folder.
    if (ctx.PathFiles.isEmpty()) return;
    for (const char16_t* nome : arquivos)
        QFile::remove(ctx.PathFiles + QString::fromUtf16(nome));
}

void GravaIniDistribuidora(const Contexto& ctx) {
    if (ctx.PathFiles.isEmpty() || ctx.DadosCli.NomeDistrib.isEmpty()) return;
    // QSettings writes the value back when `ini` goes out of scope.
    QSettings ini(ctx.PathFiles + ctx.DadosCli.NomeDistrib + QStringLiteral(".cfg"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("CONFIG/NOME"), ctx.DadosCli.NomeDistrib);
}
