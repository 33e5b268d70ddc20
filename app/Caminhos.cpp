#include "app/Caminhos.h"
#include "common/Ajustes.h"
#include "common/Contexto.h"
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {
QString ComBarra(const QString& pasta) {
    QString p = QDir::fromNativeSeparators(pasta);
    return p.endsWith(u'/') ? p : p + u'/';
}
} // namespace

QString PastaSistema(const QString& pastaExecutavel) {
    return ComBarra(QDir(Ajuste("ZUNA_HOME", pastaExecutavel)).absolutePath());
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
    bool ok = true;
    for (const QString& pasta : {ctx.PathRetornos, ctx.PathFotos, ctx.PathXmls})
        ok &= QDir().mkpath(pasta);
    return ok;
}

void ApagaArquivosTemporarios(const Contexto& ctx) {
    static const char16_t* const arquivos[] = {u"Produtos.Dat", u"Estoque.Dat", u"PAR.Dat",   u"CP.Dat",
                                               u"Produtos.CDS", u"Estoque.CDS", u"Param.CDS", u"CPGTO.CDS"};
    if (ctx.PathFiles.isEmpty()) return;
    for (const char16_t* nome : arquivos)
        QFile::remove(ctx.PathFiles + QString::fromUtf16(nome));
}

void GravaIniDistribuidora(const Contexto& ctx) {
    if (ctx.PathFiles.isEmpty() || ctx.DadosCli.NomeDistrib.isEmpty()) return;
    QSettings ini(ctx.PathFiles + ctx.DadosCli.NomeDistrib + QStringLiteral(".cfg"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("CONFIG/NOME"), ctx.DadosCli.NomeDistrib);
}
