#pragma once
// The distributor's scripts, answered from the stand-in's data with the reply shapes the client
// reads: plain text, lines joined by "<#>", or a JSON array.
#include "tools/distribuidor/EstadoDistribuidor.h"

#include "common/Versao.h"
#include <QByteArray>
#include <optional>

inline const QString CaminhoScripts =
    QStringLiteral("/mobile/") + QString::fromLatin1(VersaoServicosWeb) + u'/';

// The reply (Windows-1252 bytes) of the script the request names; nullopt when there is none.
std::optional<QByteArray> RespondeScript(EstadoDistribuidor& estado, const RequisicaoRecebida& req);
