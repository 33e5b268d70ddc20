/*
 * Builds the names, the records and the files that carry an order to the distributor. The web id
 * goes into the file name only after it passes a letters-and-digits check. Each record goes
 * through FormatarTxt, has its line breaks flattened and is encoded as Windows-1252. Files are
 * written through QSaveFile, so the target changes only when everything has been written.
 */
#include "orders/ArquivosEnvio.h"

#include "common/Win1252.h"
#include "net/FormatarTxt.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

namespace {

// Empty text fails. Only ASCII letters and digits pass, so "E12" is accepted and "a/b" or "é" are
// not.
bool SoLetrasEDigitos(const QString& texto) {
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(),
                                           [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

[[noreturn]] void Falha(const QString& mensagem) {
    throw std::runtime_error(mensagem.toStdString());
}

} // namespace

QString ArquivoEnvio(const QString& pathSistema, const QString& prefixo, const QString& idPedidoWeb,
                     const QString& extensao) {
    // Checked before joining, so no separator or dot from the id can change the path.
    if (!SoLetrasEDigitos(idPedidoWeb)) Falha(QStringLiteral("ID do Pedido Web Inválido: ") + idPedidoWeb);
    return pathSistema + prefixo + idPedidoWeb + extensao;
}

QByteArray LinhaArquivoEnvio(const QString& linha) {
    QString texto = FormatarTxt(linha);
    // A record is one line: a lone line break (typed on this platform) must not split it.
    texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return ParaWin1252(texto);
}

void GravaArquivoEnvio(const QString& arquivo, const QStringList& linhas) {
    QByteArray bytes;
    for (const QString& linha : linhas) {
        bytes += LinhaArquivoEnvio(linha);
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any earlier file as it was.
    QSaveFile f(arquivo);
    // A short write counts as a failure, just like a failed open or commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        Falha(arquivo + QStringLiteral(": ") + f.errorString());
}

void ApagarArquivosEnvio(const ArquivosEnvio& arquivos) {
    // Empty names, for files never generated, are skipped.
    for (const QString* arquivo : {&arquivos.PedTxt, &arquivos.PedZip, &arquivos.PediTxt, &arquivos.PediZip})
        if (!arquivo->isEmpty() && QFile::exists(*arquivo)) QFile::remove(*arquivo);
}
