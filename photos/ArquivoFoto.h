#pragma once
// The photo cache: one JPEG per product in PathFotos, fetched again once per calendar day.
#include <QDate>
#include <QString>

// PathFotos + the product code + ".jpg"; empty when the code is not a plain run of digits, so that
// nothing read from the catalogue can pick the file's folder or name.
QString ArquivoFotoProduto(const QString& pathFotos, const QString& cod);
// The cached file exists and was last written on `hoje` (local time): no request needed.
bool FotoDoDia(const QString& arquivo, const QDate& hoje);
