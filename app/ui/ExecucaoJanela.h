#pragma once
// The program with its window: one instance per user and edition, the main window, the loop.
#include <QStringList>

class QApplication;

// Returns the exit code. A second start asks the running instance to show itself and returns 0.
int ExecutaJanela(QApplication& app, const QStringList& argumentos, const QString& pastaExecutavel);
