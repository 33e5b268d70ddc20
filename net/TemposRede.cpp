/*
 * Scales network times by the percentage set in ZUNA_ESCALA_TEMPOS_REDE, and pauses while keeping
 * the window responsive.
 */
#include "net/TemposRede.h"

#include "common/Ajustes.h"
#include "common/Interacao.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

int TempoRede(int ms) {
    bool ok = false;
    int escala = Ajuste("ZUNA_ESCALA_TEMPOS_REDE", QStringLiteral("100")).toInt(&ok);
    if (!ok || escala <= 0) escala = 100;
    // Example: 12000 ms at 150 gives 18000. The product is taken in qint64 to avoid int overflow,
    // and the result is never below 1.
    return std::max(1, static_cast<int>(static_cast<qint64>(ms) * escala / 100));
}

void PausaRede(Interacao& ui, int ms) {
    constexpr int IntervaloJanelaMs = 50;
    const QDeadlineTimer prazo(TempoRede(ms));
    while (!prazo.hasExpired()) {
        ui.MantemJanelaViva();
        // Sleeps at most 50 ms, or whatever time remains, between window refreshes.
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(IntervaloJanelaMs, prazo.remainingTime())));
    }
}
