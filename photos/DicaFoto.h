#pragma once
// What the photo window says about the picture: its hint (photo date, then the size once it is
// loaded) and which pictures are too large to be shown at their own size.
#include <QDateTime>
#include <QString>

// The photo date to show: the catalogue's DTFOTO, or day zero of the date system (30/12/1899)
// when the product has none.
QDateTime DataFotoWeb(const QDateTime& dtFoto);
// "Data Foto Web:" and the date and time as the process writes them.
QString DicaDataFoto(const QDateTime& dataFotoWeb);
// Appended once the picture is loaded: ". H:" height " W:" width.
QString DicaTamanhoFoto(int altura, int largura);
// Wider than 700 or taller than 800 pixels: shown stretched to fit the window.
bool FotoGrande(int largura, int altura);
