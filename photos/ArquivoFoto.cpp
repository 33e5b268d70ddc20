/*
 * Builds a product's cached photo path from its numeric code, and tells whether that cached file
 * was written on a given day.
 */
#include "photos/ArquivoFoto.h"
#include "common/Servicos.h"
#include "common/Verificacoes.h"

QString ArquivoFotoProduto(const QString& pathFotos, const QString& cod) {
    if (cod.isEmpty() || !SoNumeros(cod)) return {};
    return pathFotos + cod + QStringLiteral(".jpg");
}

bool FotoDoDia(const QString& arquivo, const QDate& hoje) {
    const QDateTime escrita = DataArquivo(arquivo);
    return escrita.isValid() && escrita.date() == hoje;
}
