/*
 * Connects the main window's maintenance buttons and menu actions to the update and support
 * routines. It also adapts the shared progress bar and the wait cursor for them. Every connection
 * captures the Contexto by reference, so ctx must outlive the window's components.
 */
#include "maintenance/ui/LigaManutencao.h"
#include "app/ui/ComponentesPrinc.h"
#include "common/Contexto.h"
#include "maintenance/AtualizarSistema.h"
#include "maintenance/Suporte.h"
#include "maintenance/ui/BarraProgresso.h"
#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QToolButton>

namespace {

template <class Sinal, class Emissor>
void Liga(Emissor* emissor, Sinal sinal, Contexto& ctx, void (*rotina)(Contexto&)) {
    // The emitter is also the context object, so the connection ends when the emitter is
    // destroyed; the signal's arguments are dropped.
    QObject::connect(emissor, sinal, emissor, [&ctx, rotina] { rotina(ctx); });
}

} // namespace

void LigaManutencao(ComponentesPrinc& c, Contexto& ctx, std::function<void(Contexto&)> selecionaServidor) {
    Liga(c.btn4, &QToolButton::clicked, ctx, btn4Click);
    Liga(c.AbrirAnyDesk, &QAction::triggered, ctx, AbrirAnyDeskClick);
    Liga(c.AbrirSupremo1, &QAction::triggered, ctx, AbrirSupremo1Click);
    Liga(c.AbrirTeamViwer1, &QAction::triggered, ctx, AbrirTeamViwer1Click);
    Liga(c.AtualizarSuporte1, &QAction::triggered, ctx, AtualizarSuporte1Click);
    Liga(c.AtualizarZunaLOCAL1, &QAction::triggered, ctx, AtualizarZunaLOCAL1Click);
    // "Atualizar ZUNA (Modo Alternativo)" has never done anything.
    QObject::connect(
        c.btnAtualizacao, &QToolButton::clicked, c.btnAtualizacao,
        [&ctx, seleciona = std::move(selecionaServidor)] { btnAtualizacaoClick(ctx, seleciona); });
}

void MostraBarraPrinc(ComponentesPrinc& c, bool visivel) {
    // On showing, the bar is reset to an empty determinate state so an earlier download's position
    // does not reappear.
    if (visivel) PosicionaBarra(c.ProgressBar1, 0, 0);
    c.ProgressBar1->setVisible(visivel);
}

void PosicionaBarraPrinc(ComponentesPrinc& c, qint64 posicao, qint64 maximo) {
    PosicionaBarra(c.ProgressBar1, posicao, maximo);
}

void CursorEsperaQt(bool espera) {
    if (espera) {
        // Only one wait cursor is pushed, however many times one is requested.
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Pops every stacked override cursor, not just one, so the normal cursor comes back even when
    // several were set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
