#include "db/PastaTravas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes `pasta` private (0700) when missing; true when it is then the user's private folder.
bool GarantePastaPrivada(const QString& pasta) {
    const QByteArray caminho = QFile::encodeName(pasta);
    if (mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST) return false;
    return PastaPrivadaDoUsuario(pasta);
}

} // namespace

bool PastaPrivadaDoUsuario(const QString& pasta) {
    struct stat st {};
    if (lstat(QFile::encodeName(pasta).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

QString PastaTravasFirebird(QString& erro) {
    erro.clear();
    const QString execucao = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!execucao.isEmpty() && PastaPrivadaDoUsuario(execucao)) {
        const QString pasta = execucao + QStringLiteral("/zuna-firebird");
        if (GarantePastaPrivada(pasta)) return pasta;
    }
    // Qt answers an empty path for a TMPDIR that does not exist: never fall back to the root.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir()) {
        erro = QStringLiteral("Não foi possível criar uma pasta privada para as travas do banco de dados: "
                              "a pasta temporária \"%1\" não existe")
                   .arg(qEnvironmentVariable("TMPDIR"));
        return {};
    }
    const QString fixa = temp + QStringLiteral("/zuna-firebird-%1").arg(getuid());
    if (GarantePastaPrivada(fixa)) return fixa;
    // Someone else made that name first (a file, a link, an open folder): a fresh one of our own.
    QByteArray modelo = QFile::encodeName(fixa + QStringLiteral("-XXXXXX"));
    if (mkdtemp(modelo.data())) return QFile::decodeName(modelo);
    erro =
        QStringLiteral("Não foi possível criar uma pasta privada para as travas do banco de dados em %1: %2")
            .arg(temp, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}
