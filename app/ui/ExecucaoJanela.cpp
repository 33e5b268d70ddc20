#include "app/ui/ExecucaoJanela.h"
#include "app/Edicao.h"
#include "app/InstanciaUnica.h"
#include "app/PortaEncaminhada.h"
#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Ajustes.h"
#include "common/Contexto.h"
#include "db/TDM.h"
#include <QApplication>
#include <QScreen>

namespace {
// ZUNA_SCREENSHOT=<file.png>: once started, save a picture of the window and close (for manuals).
// A name with "%1" gets one picture per page, numbered from 1.
void GravaImagemAoIniciar(TFrmPrinc& janela) {
    const QString arquivo = Ajuste("ZUNA_SCREENSHOT", QString());
    if (arquivo.isEmpty()) return;
    QObject::connect(&janela, &TFrmPrinc::SequenciaInicialConcluida, &janela, [&janela, arquivo] {
        QTabWidget* paginas = janela.Componentes().pag1;
        if (!arquivo.contains(QLatin1String("%1"))) {
            janela.grab().save(arquivo);
        } else {
            for (int i = 0; i < paginas->count(); ++i) {
                paginas->setCurrentIndex(i);
                janela.MantemJanelaViva();
                janela.grab().save(arquivo.arg(i + 1));
            }
        }
        janela.close();
    });
}
} // namespace

int ExecutaJanela(QApplication& app, const QStringList& argumentos, const QString& pastaExecutavel,
                  const LigaPaginas& ligaPaginas) {
    PortaEncaminhada porta;
    Contexto ctx(porta);
    DefineEdicao(ctx, IdDistribuidoraEdicao());

    InstanciaUnica instancia(ctx.TituloInstancia);
    if (!instancia.Assume()) {
        instancia.PedeRestauracao();
        return 0;
    }
    QApplication::setApplicationName(ctx.TituloInstancia);

    // The data module first, then the window; the dialogs the window uses are made on demand.
    TDM dm(ctx);
    TFrmPrinc janela(ctx);
    porta.Destino(&janela);
    QObject::connect(&instancia, &InstanciaUnica::RestauracaoPedida, &janela,
                     &TFrmPrinc::RestauraSeMinimizada);
    if (ligaPaginas) ligaPaginas(janela, dm);
    janela.FormCreate(argumentos, pastaExecutavel);
    GravaImagemAoIniciar(janela);
    // Without a window manager nothing maximises: start at the screen's size anyway.
    if (QScreen* tela = janela.screen()) janela.setGeometry(tela->availableGeometry());
    janela.showMaximized();
    const int codigo = app.exec();
    porta.Destino(nullptr);
    return codigo;
}
