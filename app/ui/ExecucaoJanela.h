#pragma once
// The program with its window: one instance per user and edition, the main window, the loop.
#include <QStringList>
#include <functional>

class QApplication;
class TDM;
class TFrmPrinc;

// Brings the pages of later layers (product grid, orders) to the window, before it is created.
using LigaPaginas = std::function<void(TFrmPrinc& janela, TDM& dm)>;

// Returns the exit code. A second start asks the running instance to show itself and returns 0.
int ExecutaJanela(QApplication& app, const QStringList& argumentos, const QString& pastaExecutavel,
                  const LigaPaginas& ligaPaginas = {});
