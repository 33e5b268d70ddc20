#include "photos/CarregamentoFoto.h"
#include "maintenance/BaixarArquivo2.h"
#include "photos/ArquivoFoto.h"
#include "photos/DicaFoto.h"
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

OrigemFoto CarregaFotoProduto(Contexto& ctx, PainelFoto& painel, const QString& nomeArquivo,
                              const QDateTime& dataFotoWeb, const QDate& hoje) {
    painel.MostraRotulo(TextoVerificandoFoto);
    ctx.ui.MantemJanelaViva();
    painel.DefineDica(DicaDataFoto(dataFotoWeb));
    if (nomeArquivo.isEmpty()) {
        painel.MostraRotulo(TextoFotoIndisponivel);
        return OrigemFoto::Indisponivel;
    }
    if (FotoDoDia(nomeArquivo, hoje)) {
        painel.CarregaFoto(nomeArquivo);
        return OrigemFoto::Cache;
    }
    painel.MostraRotulo(TextoBaixandoFoto);
    ctx.ui.MantemJanelaViva();
    const QString origem = ctx.DadosCli.PGWebFotos + QFileInfo(nomeArquivo).fileName();
    // A reply that is no picture (an error page, a cut transfer) would otherwise stay in the
    // cache as the day's photo, and the real one would not be fetched again until tomorrow.
    if (!BaixarArquivo2(ctx, origem, nomeArquivo, false, LimitesDownload::Foto) ||
        QImageReader::imageFormat(nomeArquivo).isEmpty()) {
        QFile::remove(nomeArquivo);
        painel.MostraRotulo(TextoFotoIndisponivel);
        return OrigemFoto::Indisponivel;
    }
    painel.CarregaFoto(nomeArquivo);
    return OrigemFoto::Internet;
}
