#include "app/ui/ExecucaoJanela.h"
#include "app/Edicao.h"
#include "app/InstanciaUnica.h"
#include "app/PortaEncaminhada.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Ajustes.h"
#include "common/Contexto.h"
#include <QApplication>

namespace {
// ZUNA_SCREENSHOT=<file.png>: once started, save a picture of the window and close (for manuals).
void GravaImagemAoIniciar(TFrmPrinc& janela) {
    const QString arquivo = Ajuste("ZUNA_SCREENSHOT", QString());
    if (arquivo.isEmpty()) return;
    QObject::connect(&janela, &TFrmPrinc::SequenciaInicialConcluida, &janela, [&janela, arquivo] {
        janela.grab().save(arquivo);
        janela.close();
    });
}
} // namespace

int ExecutaJanela(QApplication& app, const QStringList& argumentos, const QString& pastaExecutavel) {
    PortaEncaminhada porta;
    Contexto ctx(porta);
    DefineEdicao(ctx, IdDistribuidoraEdicao());

    InstanciaUnica instancia(ctx.TituloInstancia);
    if (!instancia.Assume()) {
        instancia.PedeRestauracao();
        return 0;
    }
    QApplication::setApplicationName(ctx.TituloInstancia);

    // The data module and the dialogs the window uses are created beside it here.
    TFrmPrinc janela(ctx);
    porta.Destino(&janela);
    QObject::connect(&instancia, &InstanciaUnica::RestauracaoPedida, &janela,
                     &TFrmPrinc::RestauraSeMinimizada);
    janela.FormCreate(argumentos, pastaExecutavel);
    GravaImagemAoIniciar(janela);
    janela.showMaximized();
    const int codigo = app.exec();
    porta.Destino(nullptr);
    return codigo;
}
