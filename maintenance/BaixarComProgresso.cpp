/*
 * Downloads one file inside the progress window that ctx.ui.BaixaComProgresso provides.
 * BaixarComProgresso hands that window a job, and ExecutaDownload streams the response into a
 * QSaveFile while relaying progress to the window's callback. A cancel, an HTTP error and a failed
 * commit each show their own message, and only a complete, non-empty transfer reaches the
 * destination.
 */
#include "maintenance/BaixarComProgresso.h"
#include "common/Interacao.h"
#include "maintenance/RequisicaoDownload.h"
#include "net/ClienteHTTP.h"
#include "net/TemposRede.h"
#include <QSaveFile>

namespace {

constexpr int TempoConexaoMs = 10000;
constexpr int TempoLeituraMs = 160000;

void MostraErro(Contexto& ctx, const QString& erro) {
    ctx.ui.MsgErro(
        QStringLiteral("Erro Baixando Arquivo. Verifique se Você Está Conectado Na Internet!\rErro:") + erro);
}

// The transfer the window runs; true when the file got at least one byte.
bool ExecutaDownload(Contexto& ctx, const QString& endereco, const QString& destino,
                     const LimiteDownload& limite, const ProgressoTransferencia& progresso) {
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        MostraErro(ctx, arquivo.errorString());
        return false;
    }
    RequisicaoHTTP req =
        RequisicaoDownload(endereco, {{"Content-Type", "text/html"}, {"Accept", "text/html, */*"}},
                           TempoConexaoMs, TempoRede(TempoLeituraMs), limite);
    req.destino = &arquivo;
    // The last block may end the transfer before a cancel can stop it: the cancel still counts.
    bool cancelado = false;
    // Once the window's callback returns false, the flag stays set and the request keeps getting
    // false from then on.
    req.progresso = [&](qint64 recebidos, qint64 total) {
        cancelado = cancelado || !progresso(recebidos, total);
        return !cancelado;
    };
    const RespostaHTTP r = ExecutaRequisicao(ctx.ui, req);
    // The cancel is tested before the error, so a cancelled transfer shows the cancel notice
    // rather than a connection error.
    if (r.cancelado || cancelado) {
        ctx.ui.MsgAviso(QStringLiteral("Download Cancelado!"));
        return false;
    }
    if (!r.ok) {
        MostraErro(ctx, r.erro);
        return false;
    }
    // An empty body fails without a message; the uncommitted QSaveFile is discarded, leaving any
    // earlier file in place.
    if (r.bytesRecebidos == 0) return false;
    if (!arquivo.commit()) {
        MostraErro(ctx, arquivo.errorString());
        return false;
    }
    return true;
}

} // namespace

bool BaixarComProgresso(Contexto& ctx, const QString& endereco, const QString& destino,
                        const LimiteDownload& limite) {
    bool sucesso = false;
    // The window's own result and the transfer's result must both be true.
    const bool concluido = ctx.ui.BaixaComProgresso([&](const ProgressoTransferencia& progresso) {
        sucesso = ExecutaDownload(ctx, endereco, destino, limite, progresso);
    });
    return concluido && sucesso;
}
