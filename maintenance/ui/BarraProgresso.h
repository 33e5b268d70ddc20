#pragma once
// Byte counts on a progress bar, whose range is an int; an unknown size leaves the bar empty.
#include <QtGlobal>

class QProgressBar;

void PosicionaBarra(QProgressBar* barra, qint64 posicao, qint64 maximo);
