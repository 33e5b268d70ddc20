#include "maintenance/ui/BarraProgresso.h"
#include <QProgressBar>
#include <limits>

void PosicionaBarra(QProgressBar* barra, qint64 posicao, qint64 maximo) {
    if (maximo <= 0) {
        // A range of 0..0 would turn the bar into a busy indicator.
        barra->setRange(0, 1);
        barra->setValue(0);
        return;
    }
    // Large files are shown in kibibytes so that the range fits.
    const int escala = maximo > std::numeric_limits<int>::max() ? 1024 : 1;
    barra->setRange(0, int(maximo / escala));
    barra->setValue(int(qBound<qint64>(0, posicao, maximo) / escala));
}
