#pragma once
// The program with its window: one instance per user and edition, the main window, the loop.
#include "app/PortaEncaminhada.h"
#include "common/Contexto.h"
#include <QStringList>
#include <memory>

class QApplication;
class SinaisEncerramento;
class TDM;
class TFrmPrinc;

// The program's objects as the entry makes them, in its order: the edition's context on a port
// that follows the window, then the data module and the main window with its pages, whose
// TimerShow runs the start-up sequence. The entry adds the single-instance rule and the loop;
// tests drive the same objects.
class ProgramaJanela {
  public:
    ProgramaJanela();
    ~ProgramaJanela();
    ProgramaJanela(const ProgramaJanela&) = delete;
    ProgramaJanela& operator=(const ProgramaJanela&) = delete;

    Contexto& Ctx() { return ctx_; }
    // The data module, then the window routed to by the port.
    void Monta();
    // FormCreate (which arms the start-up sequence) and the window shown maximised.
    void Inicia(const QStringList& argumentos, const QString& pastaExecutavel);
    TDM& DM() { return *dm_; }
    TFrmPrinc& Janela() { return *janela_; }

  private:
    // A termination signal closes the window as "Sair" does.
    void EncerraPorSinal();

    PortaEncaminhada porta_;
    Contexto ctx_{porta_};
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TFrmPrinc> janela_;          // after the data module: it goes before it
    std::unique_ptr<SinaisEncerramento> sinais_; // last: no signal reaches a window being destroyed
};

// Returns the exit code. A second start asks the running instance to show itself and returns 0.
int ExecutaJanela(QApplication& app, const QStringList& argumentos, const QString& pastaExecutavel);
