#pragma once
// Kills one mode of the victim at many moments and checks the folder it leaves each time.
#include <QString>
#include <QStringList>
#include <functional>

// What a check found: a short name of the state (to show where the kills landed); the check
// itself reports faults through the test's assertions.
using ConfereEstado = std::function<QString(const QString& pasta)>;

// Runs `zuna-vitima <modo> <pasta> <extras...>` on a fresh copy of the program folder `modelo`,
// kills it twice right after it reports ready and `pontos` times at moments spread evenly over
// the length of its first round, and after each kill calls `confere` on the folder. Prints
// "KILLPOINTS <modo> <n>" and how many kills left each state.
void MataEmVariosPontos(const QString& modo, const QString& modelo, const QStringList& extras, int pontos,
                        const ConfereEstado& confere);

// Kills one mode of the victim at positions of its code: a first run lists every call that
// changes a file of the folder during one round (each write, page write, sync, rename and
// removal, as the preloaded zuna_pontos_escrita counts them); then the victim is killed just
// before each of them (all of them up to `maximoPassos`, else every call that is no plain write
// plus writes spread evenly), and `confere` checks the folder each time. Fails when a step was
// never killed; prints "KILLPOINTS <modo>-passos <n> steps <covered>/<total>" and the calls.
void MataEmCadaPasso(const QString& modo, const QString& modelo, const QStringList& extras, int maximoPassos,
                     const ConfereEstado& confere);
