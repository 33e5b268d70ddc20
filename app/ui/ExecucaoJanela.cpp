#include "app/ui/ExecucaoJanela.h"
#include "app/CicloProcesso.h"
#include "app/Edicao.h"
#include "app/InstanciaUnica.h"
#include "app/PortaEncaminhada.h"
#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Ajustes.h"
#include "common/Contexto.h"
#include "common/SinaisEncerramento.h"
#include "db/TDM.h"
#include "ordering/ui/PaginaProdutos.h"
#include <QApplication>
#include <QScreen>

namespace {
// ZUNA_SCREENSHOT=<file.png>: once started, save a picture of the window and close (for manuals).
// A name with "%1" gets one picture per page, numbered from 1.
void GravaImagemAoIniciar(TFrmPrinc& janela) {
    const QString arquivo = Ajuste("ZUNA_SCREENSHOT", QString());
    if (arquivo.isEmpty()) return;
    QObject::connect(&janela, &TFrmPrinc::SequenciaInicialConcluida, &janela, [&janela, arquivo] {
        QTabWidget* paginas = &janela.Paginas();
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

ProgramaJanela::ProgramaJanela() {
    DefineEdicao(ctx_, IdDistribuidoraEdicao());
}

ProgramaJanela::~ProgramaJanela() {
    porta_.Destino(nullptr);
    // The pages go with the window; nothing may reach them after it.
    janela_.reset();
}

void ProgramaJanela::Monta() {
    // The data module first, then the window with its pages; the dialogs are made on demand.
    dm_ = std::make_unique<TDM>(ctx_);
    janela_ = std::make_unique<TFrmPrinc>(ctx_, *dm_);
    porta_.Destino(janela_.get());
    QObject::connect(janela_.get(), &TFrmPrinc::SequenciaInicialPedida, janela_.get(),
                     [this] { SequenciaInicial(ctx_, *dm_, &janela_->Produtos().Lista()); });
}

void ProgramaJanela::Inicia(const QStringList& argumentos, const QString& pastaExecutavel) {
    sinais_ = std::make_unique<SinaisEncerramento>([this](int) { EncerraPorSinal(); });
    janela_->FormCreate(argumentos, pastaExecutavel);
    // As the user left it; the first time maximised (without a window manager nothing maximises:
    // it starts at the screen's size anyway).
    if (janela_->RestauraEstado()) {
        janela_->show();
        return;
    }
    if (QScreen* tela = janela_->screen()) janela_->setGeometry(tela->availableGeometry());
    janela_->showMaximized();
}

void ProgramaJanela::EncerraPorSinal() {
    // As a click on "Sair" would: the focus leaves the grid first, so a quantity still in its
    // editor is written, and an edit not yet posted is posted.
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
    try {
        if (dm_->TBProd.State() == EstadoDataSet::Editando) dm_->TBProd.Post();
    } catch (const std::exception&) {
        // Closing goes on; the post reports its own error.
    }
    // A modal box or dialog would keep the loop inside it: they go first.
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    janela_->close();
}

int ExecutaJanela(QApplication& app, const QStringList& argumentos, const QString& pastaExecutavel) {
    ProgramaJanela programa;
    InstanciaUnica instancia(programa.Ctx().TituloInstancia);
    if (!instancia.Assume()) {
        instancia.PedeRestauracao();
        return 0;
    }
    QApplication::setApplicationName(programa.Ctx().TituloInstancia);

    programa.Monta();
    QObject::connect(&instancia, &InstanciaUnica::RestauracaoPedida, &programa.Janela(),
                     &TFrmPrinc::RestauraSeMinimizada);
    GravaImagemAoIniciar(programa.Janela());
    programa.Inicia(argumentos, pastaExecutavel);
    return app.exec();
}
