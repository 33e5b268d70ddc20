#include "config/Compactacao.h"
#include "common/Interacao.h"
#include "config/ArquivoPrivado.h"
#include "config/Zip.h"
#include <QFile>
#include <QFileInfo>

namespace {

QString Senha(const Contexto& ctx, bool comSenha) {
    return comSenha ? ctx.SenhaZip : QString();
}

} // namespace

bool CompactaConfiguracao(Contexto& ctx, const QString& arquivoZip, bool comSenha) {
    if (!QFileInfo::exists(ctx.ArqTmp)) return false;
    // The client's password is inside, only scrambled: other users of the machine may not read it.
    // libzip gives the new archive the mode of the one it replaces, so a first save starts from a
    // private empty file.
    const bool primeiro = !QFileInfo::exists(arquivoZip);
    if (primeiro && !CriaArquivoPrivado(arquivoZip)) return false;
    if (!CriaZip(ctx.ArqTmp, arquivoZip, Senha(ctx, comSenha), 1)) {
        if (primeiro) QFile::remove(arquivoZip);
        return false;
    }
    QFile::setPermissions(arquivoZip, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool LeConfiguracaoArquivada(Contexto& ctx, const QString& arquivoZip, bool comSenha, QByteArray& ini) {
    // The INI holds a few short values; anything near this is not ours.
    constexpr qint64 LimiteIniBytes = 64 * 1024;
    if (!QFileInfo::exists(arquivoZip)) return false;
    ctx.ui.MantemJanelaViva();
    return LeMembroZip(arquivoZip, QFileInfo(ctx.ArqTmp).fileName(), Senha(ctx, comSenha), LimiteIniBytes,
                       ini);
}

bool DescompactaArquivo(Contexto& ctx, const QString& arquivoZip) {
    ResultadoExtracao r;
    QString erro;
    if (!ExtraiZip(arquivoZip, QFileInfo(arquivoZip).absolutePath(), ctx.SenhaZip, r, &erro)) {
        ctx.ui.MsgErro(QStringLiteral("Erro Descompactando Arquivo!\rErro:") + erro);
        return false;
    }
    if (r.membros == 0) {
        ctx.ui.MsgErro(QStringLiteral("Erro Na Descompactação. Nenhum Arquivo Encontrado!"));
        return false;
    }
    if (r.extraidos != r.membros) {
        ctx.ui.MsgErro(QStringLiteral("Erro Na Descompactação. Possível Causa: Arquivo Corrompido!"));
        return false;
    }
    return true;
}

bool CompactaArquivo(Contexto& ctx, const QString& arquivo, const QString& arquivoZip, bool comSenha) {
    // A stale archive of an earlier attempt must not pass for the new one.
    QFile::remove(arquivoZip);
    const bool ok = CriaZip(arquivo, arquivoZip, Senha(ctx, comSenha), 5);
    QFile::remove(arquivo);
    return ok;
}
