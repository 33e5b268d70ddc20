/*
 * Formats the photo window's hint texts and chooses the date shown and the stretch rule; pure
 * functions of their arguments, holding no state.
 */
#include "photos/DicaFoto.h"
#include "common/Datas.h"

QDateTime DataFotoWeb(const QDateTime& dtFoto) {
    return dtFoto.isValid() ? dtFoto : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString DicaDataFoto(const QDateTime& dataFotoWeb) {
    return QStringLiteral("Data Foto Web:") + DataHoraParaTexto(dataFotoWeb);
}

QString DicaTamanhoFoto(int altura, int largura) {
    return QStringLiteral(". H:%1 W:%2").arg(altura).arg(largura);
}

bool FotoGrande(int largura, int altura) {
    return largura > 700 || altura > 800;
}
