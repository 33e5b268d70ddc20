#pragma once
// The reply of the table script (Windows-1252 bytes, "[{...}]") wrapped as the document the
// readers take, {"<tag>": <reply>}, in UTF-8 and with room after it for the JSON parser, so
// that a catalogue of tens of megabytes is converted once and never copied again.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>

// `respiro`, when given, is called between blocks of a few megabytes (to keep the window alive).
QByteArray MontaDocumentoTabela(QByteArrayView respostaWin1252, QByteArrayView tag,
                                const std::function<void()>& respiro = {});
// The same conversion without the wrapping.
QByteArray Win1252ParaUtf8(QByteArrayView bytes, const std::function<void()>& respiro = {});
