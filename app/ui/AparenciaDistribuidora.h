#pragma once
// What the distributor changes in the main window's look: logos, panel colours, grid columns.
#include "app/ui/ComponentesPrinc.h"
#include <QColor>
#include <QString>

class QTableView;

// Orange for Bravik, white for everyone else.
QColor CorPaineisDistribuidora(const QString& idDistribuidora);
// Shows the distributor's logo and pictures, colours the filter panels and tabs, hides the
// columns the distributor does not use.
void ConfiguraTelaDistribuidora(ComponentesPrinc& c, const QString& idDistribuidora);
// Shows or hides the first column bound to the field (case-insensitive); no such column, nothing.
void SetColunaVisivel(QTableView* grade, const QString& campo, bool visivel);
