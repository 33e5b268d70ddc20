#include "maintenance/BaixarArquivo2.h"
#include "common/Interacao.h"
#include "common/Servicos.h"
#include "maintenance/RequisicaoDownload.h"
#include "net/ClienteHTTP.h"
#include "net/TemposRede.h"
#include <QFile>
#include <QSaveFile>

namespace {

constexpr int TempoConexaoMs = 10000;
// A server that stops sending would otherwise hold the program, which offers no cancel here.
constexpr int TempoLeituraMs = 160000;

// True when the whole file is in place; otherwise `motivo` says why when the user can act on it.
bool Transfere(Contexto& ctx, const QString& origem, const QString& destino, const LimiteDownload& limite,
               const QString& certificados, QString& motivo) {
    // Written beside and renamed when whole: a cut transfer never leaves a file that looks complete.
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly)) return false;
    RequisicaoHTTP req = RequisicaoDownload(
        origem, {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"}},
        TempoConexaoMs, TempoRede(TempoLeituraMs), limite);
    req.certificadosConfiaveis = certificados;
    req.destino = &arquivo;
    req.progresso = [&ctx](qint64 recebidos, qint64 total) {
        ctx.ui.PosicionaBarraProgresso(recebidos, total);
        return true;
    };
    const RespostaHTTP r = ExecutaRequisicao(ctx.ui, req);
    ctx.ui.PosicionaBarraProgresso(0, 0);
    if (r.excedeuLimite || r.excedeuPrazo) motivo = r.erro;
    return r.ok && r.bytesRecebidos > 0 && arquivo.commit();
}

} // namespace

bool BaixarArquivo2(Contexto& ctx, const QString& origem, const QString& destino, bool mostraErro,
                    const LimiteDownload& limite, const QString& certificados) {
    QFile::remove(destino);
    ctx.ui.MantemJanelaViva();
    QString motivo;
    const bool ok =
        Transfere(ctx, origem, destino, limite, certificados, motivo) && TamanhoArquivo(destino) > 0;
    if (!ok) {
        QFile::remove(destino);
        if (mostraErro)
            ctx.ui.MsgErro(motivo.isEmpty() ? TextoErroBaixarArquivo
                                            : TextoErroBaixarArquivo + u'\r' + motivo);
    }
    return ok;
}
