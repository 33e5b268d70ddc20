#pragma once
// The victim's three kinds of work, each one round at a time, on the program folder it is given.
#include <QString>
#include <QStringList>

// Round 0, then "PRONTO <ms of round 0>" on standard output, then rounds 1, 2, ... each followed
// by "FEITA <n>", until the process is killed. Returns the exit code when a round fails.
int RodaCatalogo(const QString& pasta, const QString& urlServidor);
int RodaPedidos(const QString& pasta);
int RodaConfiguracao(const QString& pasta);
