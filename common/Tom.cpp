/*
 * Plays tones in request order on one worker thread, owned by a process-wide player created on
 * first use. Callers enqueue under a mutex and return at once. The worker takes each request and
 * drops the lock while the tone plays, so enqueuing never waits on sound. When a tone ends it
 * signals the condition variable so that EsperaTons can wake. Built without the sound library,
 * requests are taken and discarded. At exit the stop flag ends the worker and cuts the current
 * tone short.
 */
#include "common/Tom.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#ifdef ZUNA_COM_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

#ifdef ZUNA_COM_ALSA
// Installed as the library's error handler so that its messages are not printed.
void SilenciaAlsa(const char*, int, const char*, int, const char*, ...) {}

// One sine tone on the default output. Gives up at the first error; `parar` cuts it short.
void TocaNoAlsa(int hz, int ms, const bool& parar, std::mutex& m) {
    constexpr unsigned taxa = 44100;
    snd_pcm_t* pcm = nullptr;
    // Non-blocking open: a busy device must not hold the player.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
    // Switches back to blocking writes, so each write waits for the device and paces the loop. The
    // format is mono, 16-bit, 44.1 kHz, with 0.1 s latency.
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, taxa, 1, 100000) < 0) {
        snd_pcm_close(pcm);
        return;
    }
    const long total = static_cast<long>(taxa) * ms / 1000;
    // Blocks are 2205 frames, 50 ms each, so a stop is seen within about one block. For example,
    // 440 Hz for 200 ms is 8820 frames, or four blocks.
    std::vector<short> bloco(taxa / 20);
    long feito = 0;
    bool erro = false;
    while (feito < total && !erro) {
        {
            std::lock_guard trava(m);
            if (parar) break;
        }
        const long n = std::min<long>(static_cast<long>(bloco.size()), total - feito);
        for (long i = 0; i < n; ++i)
            bloco[i] =
                static_cast<short>(8000 * std::sin(2 * std::numbers::pi * hz * double(feito + i) / taxa));
        snd_pcm_sframes_t escritos = snd_pcm_writei(pcm, bloco.data(), n);
        if (escritos < 0) escritos = snd_pcm_recover(pcm, static_cast<int>(escritos), 1);
        if (escritos < 0)
            erro = true;
        else
            feito += n;
    }
    if (!erro) snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
}
#endif

class Tocador {
  public:
    Tocador() : trabalhador_([this] { Executa(); }) {}
    // Static destruction at process exit: drop what is left and let the thread finish.
    ~Tocador() {
        {
            std::lock_guard trava(m_);
            parar_ = true;
            fila_.clear();
        }
        cv_.notify_all();
        trabalhador_.join();
    }

    void Enfileira(int hz, int ms) {
        std::function<void(int, int)> observador;
        {
            std::lock_guard trava(m_);
            observador = observador_;
            // Requests with zero or negative hz or ms reach the observer but are never queued.
            if (hz > 0 && ms > 0) fila_.push_back({hz, ms});
        }
        // The observer runs outside the lock, so it may call back into the player.
        if (observador) observador(hz, ms);
        cv_.notify_all();
    }

    void Espera() {
        std::unique_lock trava(m_);
        cv_.wait(trava, [this] { return (fila_.empty() && !tocando_) || parar_; });
    }

    void Observa(std::function<void(int, int)> f) {
        std::lock_guard trava(m_);
        observador_ = std::move(f);
    }

  private:
    struct Pedido {
        int hz, ms;
    };

    void Executa() {
#ifdef ZUNA_COM_ALSA
        snd_lib_error_set_handler(SilenciaAlsa);
#endif
        std::unique_lock trava(m_);
        for (;;) {
            cv_.wait(trava, [this] { return !fila_.empty() || parar_; });
            if (parar_) return;
            const Pedido p = fila_.front();
            fila_.pop_front();
            tocando_ = true;
            trava.unlock();
#ifdef ZUNA_COM_ALSA
            TocaNoAlsa(p.hz, p.ms, parar_, m_);
#else
            (void)p;
#endif
            trava.lock();
            tocando_ = false;
            cv_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Pedido> fila_;
    bool tocando_ = false;
    bool parar_ = false;
    std::function<void(int, int)> observador_;
    // Declared last so that the thread starts only after the mutex, queue and flags above exist.
    std::thread trabalhador_;
};

Tocador& TocadorDoProcesso() {
    static Tocador tocador;
    return tocador;
}

} // namespace

void TocaTom(int hz, int ms) {
    TocadorDoProcesso().Enfileira(hz, ms);
}

void EsperaTons() {
    TocadorDoProcesso().Espera();
}

void ObservaTons(std::function<void(int hz, int ms)> observador) {
    TocadorDoProcesso().Observa(std::move(observador));
}
