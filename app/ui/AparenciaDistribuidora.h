#pragma once
// What the distributor changes in the main window's look beyond its logo: the panels' colour.
#include <QColor>
#include <QString>

// Orange for Bravik, white for everyone else.
QColor CorPaineisDistribuidora(const QString& idDistribuidora);
