#pragma once
#include <QString>

struct Contexto;

// Posts an empty multipart form to the address. True with the whole reply text; false with the
// transport error's message in erro and an empty reply. It asks for a status: the status script's
// deadline and size limit apply.
bool ConsultaURL(Contexto& ctx, const QString& url, QString& resposta, QString& erro, int tempoLeituraMs);
