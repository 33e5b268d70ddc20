/*
 * Keeps the client and proxy settings in an INI that is built in ArqTmp and packed into two
 * archives. Layout pairs each INI key with a writer and a reader over Contexto. Loading reads the
 * INI from the archive without unpacking it, trying the password-protected archive first and then
 * the backup. Saving writes every key into a private ArqTmp, packs it only when all writes
 * succeeded, and then deletes the temporary files.
 */
#include "config/Configuracao.h"
#include "common/Interacao.h"
#include "common/Texto.h"
#include "config/ArquivoPrivado.h"
#include "config/Compactacao.h"
#include "config/Ini.h"
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

// Day zero of the date format of the program on Windows; it stands for "never".
const QDate DiaZero(1899, 12, 30);

// An invalid date is written as DiaZero; a time of exactly midnight drops the time part.
QString DataHoraParaIni(const QDateTime& d) {
    if (!d.isValid()) return DiaZero.toString(QStringLiteral("dd/MM/yyyy"));
    if (d.time() == QTime(0, 0)) return d.toString(QStringLiteral("dd/MM/yyyy"));
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Formats are tried from the longest to the shortest. DiaZero at midnight, as written for an
// invalid date, reads back as an invalid QDateTime, so "never" round-trips. Text that matches no
// format, such as the default "0", also gives an invalid date.
QDateTime IniParaDataHora(const QString& texto) {
    for (const char* formato : {"d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy"}) {
        const QDateTime d = QDateTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (d.isValid()) return d == QDateTime(DiaZero, QTime(0, 0)) ? QDateTime() : d;
    }
    return {};
}

// Text that is not an integer reads as 0, the same as the defaults of the numeric keys.
int IniParaInteiro(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The INI layout, in the order it is written.
struct Chave {
    const char* secao;
    const char* nome;
    const char* padrao;
    QString (*grava)(const Contexto&);
    void (*le)(Contexto&, const QString&);
};

// Every load and save walks these 11 entries in this order. Both SENHA keys pass through the same
// EmbaralhaTexto on write and on read.
const std::array<Chave, 11> Layout{{
    {"ZUNA", "CODCLI", "0", [](const Contexto& c) { return QString::number(c.DadosCli.Cod); },
     [](Contexto& c, const QString& v) { c.DadosCli.Cod = IniParaInteiro(v); }},
    {"ZUNA", "NT", "0", [](const Contexto& c) { return QString::number(c.DadosCli.NTerminal); },
     [](Contexto& c, const QString& v) { c.DadosCli.NTerminal = IniParaInteiro(v); }},
    {"ZUNA", "CNPJ", "", [](const Contexto& c) { return c.DadosCli.CNPJCli; },
     [](Contexto& c, const QString& v) { c.DadosCli.CNPJCli = v; }},
    {"ZUNA", "SENHA", "", [](const Contexto& c) { return EmbaralhaTexto(c.DadosCli.Senha); },
     [](Contexto& c, const QString& v) { c.DadosCli.Senha = EmbaralhaTexto(v); }},
    {"ZUNA", "DLIC", "0", [](const Contexto& c) { return DataHoraParaIni(c.DadosCli.DtLastImportCompleta); },
     [](Contexto& c, const QString& v) {
         // One stored value fills both the full-import and the last-import dates.
         c.DadosCli.DtLastImportCompleta = c.DadosCli.DtLastImport = IniParaDataHora(v);
     }},
    {"PROXY", "TEMPROXY", "0",
     [](const Contexto& c) { return QString::fromLatin1(c.DadosProxy.TemProxy ? "1" : "0"); },
     [](Contexto& c, const QString& v) { c.DadosProxy.TemProxy = v == QLatin1String("1"); }},
    {"PROXY", "USER", "", [](const Contexto& c) { return c.DadosProxy.User; },
     [](Contexto& c, const QString& v) { c.DadosProxy.User = v; }},
    {"PROXY", "HOST", "", [](const Contexto& c) { return c.DadosProxy.Host; },
     [](Contexto& c, const QString& v) { c.DadosProxy.Host = v; }},
    {"PROXY", "SENHA", "", [](const Contexto& c) { return EmbaralhaTexto(c.DadosProxy.Senha); },
     [](Contexto& c, const QString& v) { c.DadosProxy.Senha = EmbaralhaTexto(v); }},
    {"PROXY", "PORTA", "0", [](const Contexto& c) { return QString::number(c.DadosProxy.Porta); },
     [](Contexto& c, const QString& v) { c.DadosProxy.Porta = IniParaInteiro(v); }},
    {"PROXY", "TIPO", "0", [](const Contexto& c) { return QString::number(c.DadosProxy.Tipo); },
     [](Contexto& c, const QString& v) { c.DadosProxy.Tipo = IniParaInteiro(v); }},
}};

} // namespace

// Leftover temporary files are removed first.
bool CarregaConfiguracao(Contexto& ctx) {
    QFile::remove(ctx.ArqTmp);
    QFile::remove(ctx.PathFiles + QStringLiteral("tmp.dat"));
    // With neither archive present the current settings stay as they are and the call succeeds.
    if (!QFileInfo::exists(ctx.ArqConfig) && !QFileInfo::exists(ctx.ArqConfigBCK)) return true;

    QByteArray ini;
    // The second read runs only when the first fails; the backup is read without a password.
    const bool ok = LeConfiguracaoArquivada(ctx, ctx.ArqConfig, true, ini) ||
                    LeConfiguracaoArquivada(ctx, ctx.ArqConfigBCK, false, ini);
    if (ok) {
        for (const Chave& k : Layout)
            k.le(ctx, LerIniDe(ini, QString::fromLatin1(k.secao), QString::fromLatin1(k.nome),
                               QString::fromLatin1(k.padrao)));
        ctx.ui.MantemJanelaViva();
    } else {
        // Clearing the client code makes GravaConfiguracao return at once, so a failed load cannot
        // overwrite either archive.
        ctx.DadosCli.Cod = 0;
        ctx.ui.MsgErro(QStringLiteral("Erro ao Carregar Arquivos de Configuração!"));
    }
    return true;
}

void GravaConfiguracao(Contexto& ctx) {
    if (ctx.DadosCli.Cod <= 0) return;
    // ArqTmp is made private before any key is written into it.
    bool completo = CriaArquivoPrivado(ctx.ArqTmp);
    for (const Chave& k : Layout)
        completo = GravaIni(ctx.ArqTmp, QString::fromLatin1(k.secao), QString::fromLatin1(k.nome),
                            k.grava(ctx), true, false) &&
                   completo;
    ctx.ui.MantemJanelaViva();
    // A save that fails keeps the previous archives (never a half-written INI); no message, the next
    // save tries again.
    if (completo) {
        CompactaConfiguracao(ctx, ctx.ArqConfig, true);
        CompactaConfiguracao(ctx, ctx.ArqConfigBCK, false);
    }
    // The window only needs to stay painted here; no delay is required.
    for (int i = 0; i < 3; ++i)
        ctx.ui.MantemJanelaViva();
    // Both temporary files are removed whether or not the save succeeded.
    QFile::remove(ctx.ArqTmp);
    QFile::remove(ctx.PathSistema + QStringLiteral("Config.BCK"));
}
