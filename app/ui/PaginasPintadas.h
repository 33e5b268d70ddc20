#pragma once
// The page control whose tabs are painted in the colour of the search panel.
#include <QTabWidget>

class PaginasPintadas : public QTabWidget {
    Q_OBJECT
  public:
    explicit PaginasPintadas(QWidget* pai = nullptr);
    // The fill of every tab (white, or the distributor's colour).
    void DefineCorAbas(const QColor& cor);
    QColor CorAbas() const;
};
