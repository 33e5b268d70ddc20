#pragma once
// The distributor's scripts: name, read time-out and whether a compressed reply is decoded.
// Only the two table scripts decode; the others read the bytes as they arrive.
#include <QString>

struct ScriptWeb {
    QString nome;
    int tempoLeituraMs;
    bool descomprime;
};

namespace ScriptsWeb {
inline const ScriptWeb GetDadosKV{QStringLiteral("GetDadosKVMobile.php"), 12000, true};
inline const ScriptWeb SetDadosKV{QStringLiteral("SetDadosKVMobile.php"), 12000, true};
inline const ScriptWeb ValidaCliente{QStringLiteral("ZUNA_ValidaCliente.php"), 10000, false};
inline const ScriptWeb Status{QStringLiteral("getStatus.php"), 3000, false};
inline const ScriptWeb VersaoMinima{QStringLiteral("ZUNA_getversaomin.php"), 10000, false};
// A script named by the caller that answers plain text (GetNewID.php).
inline ScriptWeb Simples(const QString& nome) {
    return {nome, 12000, false};
}
} // namespace ScriptsWeb
