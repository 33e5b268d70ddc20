#pragma once
// The distributors' logos and the program's own picture, drawn rather than shipped as files.
#include <QColor>
#include <QPixmap>
#include <QString>

// A banner with a pharmacy cross and the name, in the distributor's colour.
QPixmap DesenhaLogoDistribuidora(const QString& nome, const QColor& cor, const QSize& tamanho);
// The program's picture on the "Sobre / Suporte" page.
QPixmap DesenhaLogoZuna(const QSize& tamanho);
// A globe, for the web ordering page button.
QPixmap DesenhaIconeWeb(int lado);
// The colour each distributor's logo is drawn in.
QColor CorLogoDistribuidora(const QString& codigo);
