#pragma once
// Keeping the window painted during long work on the interface thread: a keep-alive call at
// most every few tens of milliseconds, however long each step takes, and a way to wait for one
// long engine call (a commit that writes thousands of pages to disk) without freezing.
#include "common/Interacao.h"
#include <QElapsedTimer>
#include <chrono>
#include <future>

class Respiro {
  public:
    explicit Respiro(Interacao& ui, int intervaloMs = 25) : ui_(ui), intervalo_(intervaloMs) {
        relogio_.start();
    }
    // Cheap enough to call for every record.
    void operator()() {
        if (relogio_.elapsed() < intervalo_) return;
        Agora();
    }
    void Agora() {
        ui_.MantemJanelaViva();
        relogio_.restart();
    }

  private:
    Interacao& ui_;
    qint64 intervalo_;
    QElapsedTimer relogio_;
};

// Runs `f` on a worker thread and keeps the window alive until it ends; its result or exception
// comes back here. Only for a call the interface thread would otherwise sit blocked in: nothing
// else may touch the objects `f` uses meanwhile (the window is disabled while it runs).
template <class F> auto EsperaMantendoJanelaViva(Respiro& respiro, F&& f) {
    auto tarefa = std::async(std::launch::async, std::forward<F>(f));
    while (tarefa.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        respiro();
    respiro.Agora();
    return tarefa.get();
}
