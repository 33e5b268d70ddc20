#pragma once
// The transfer files of one order being sent: "PED_" (header) and "PEDI_" (items) + the web
// order id, each as a TXT and as the ZIP that travels, all in the program folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct ArquivosEnvio {
    QString PedTxt, PedZip, PediTxt, PediZip;
};

// PathSistema + prefix + web id + extension. Throws std::runtime_error for an id that is not
// plain letters and digits: it becomes a file name.
QString ArquivoEnvio(const QString& pathSistema, const QString& prefixo, const QString& idPedidoWeb,
                     const QString& extensao);

// One record as the distributor reads it, without its line end: through FormatarTxt, every
// remaining line break a blank, in Windows-1252.
QByteArray LinhaArquivoEnvio(const QString& linha);

// Writes the lines as the distributor reads them: each through FormatarTxt, Windows-1252 without
// a byte-order mark, CR LF after every line. Throws std::runtime_error when the file cannot be
// written.
void GravaArquivoEnvio(const QString& arquivo, const QStringList& linhas);

// Deletes each of the four remembered files that exists.
void ApagarArquivosEnvio(const ArquivosEnvio& arquivos);
