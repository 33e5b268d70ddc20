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
