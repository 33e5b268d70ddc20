#pragma once
// The reply of the table script (Windows-1252 bytes, "[{...}]") wrapped as the document the
// readers take, {"<tag>": <reply>}, in UTF-8 and with room after it for the JSON parser, so
// that a catalogue of tens of megabytes is converted once and never copied again.
#include <QByteArray>
#include <QByteArrayView>

QByteArray MontaDocumentoTabela(QByteArrayView respostaWin1252, QByteArrayView tag);
// The same conversion without the wrapping.
QByteArray Win1252ParaUtf8(QByteArrayView bytes);
