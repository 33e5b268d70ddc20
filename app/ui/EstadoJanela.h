#pragma once
// The main window as the user left it: size, position and maximised state, and each grid's column
// widths, order and hidden columns. Kept in the user's program folder (Files/Janela.ini), so each
// user and each installation has its own; a missing or unreadable file leaves the designed layout.
#include <QByteArray>
#include <QString>
#include <vector>

class QMainWindow;
class QTableView;

class EstadoJanela {
  public:
    // `grades`: the grids whose columns are kept, each under its object name.
    EstadoJanela(QMainWindow& janela, std::vector<QTableView*> grades);

    // The designed layout is noted first, for Padrao(). True when a saved size and position were
    // applied (the caller shows the window as it is; otherwise maximised).
    bool Restaura(const QString& arquivo);
    void Grava(const QString& arquivo) const;
    // Every grid back to its designed columns (the window keeps its size).
    void Padrao();

  private:
    QMainWindow& janela_;
    std::vector<QTableView*> grades_;
    std::vector<QByteArray> padrao_;
};
