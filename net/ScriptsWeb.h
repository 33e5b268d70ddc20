#pragma once
// The distributor's scripts: name, read time-out, whether a compressed reply is decoded, and the
// bounds of one exchange: the longest it may take in all and the most it may answer. Only the two
// table scripts decode; the others read the bytes as they arrive.
#include <QString>

struct ScriptWeb {
    QString nome;
    int tempoLeituraMs;
    bool descomprime;
    int prazoMs;        // the whole exchange, scaled like the read time-out
    qint64 limiteBytes; // the decoded reply
};

namespace ScriptsWeb {
inline constexpr qint64 KB = 1024;
inline constexpr qint64 MB = 1024 * KB;
// A table reply: the catalogue of 200,000 products decodes to about 200 MB.
inline const ScriptWeb GetDadosKV{QStringLiteral("GetDadosKVMobile.php"), 12000, true, 600000, 384 * MB};
inline const ScriptWeb SetDadosKV{QStringLiteral("SetDadosKVMobile.php"), 12000, true, 120000, 1 * MB};
inline const ScriptWeb ValidaCliente{QStringLiteral("ZUNA_ValidaCliente.php"), 10000, false, 30000, 1 * MB};
inline const ScriptWeb Status{QStringLiteral("getStatus.php"), 3000, false, 10000, 64 * KB};
inline const ScriptWeb VersaoMinima{QStringLiteral("ZUNA_getversaomin.php"), 10000, false, 30000, 64 * KB};
// A script named by the caller that answers plain text (GetNewID.php).
inline ScriptWeb Simples(const QString& nome) {
    return {nome, 12000, false, 30000, 64 * KB};
}
} // namespace ScriptsWeb
