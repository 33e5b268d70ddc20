#include "app/InstanciaUnica.h"
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
constexpr char Pedido[] = "RESTAURA\n";
constexpr int EsperaMs = 2000;

QString PastaInstancias(const QString& pasta) {
    QString p = pasta.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : pasta;
    if (p.isEmpty()) p = QDir::tempPath();
    QDir().mkpath(p);
    return p;
}
} // namespace

InstanciaUnica::InstanciaUnica(const QString& tituloInstancia, const QString& pasta)
    : nomeSocket_(QDir(PastaInstancias(pasta)).filePath(tituloInstancia + QStringLiteral(".sock"))),
      trava_(QDir(PastaInstancias(pasta)).filePath(tituloInstancia + QStringLiteral(".lock"))) {
    // A live owner keeps the lock however long it runs; a dead one's lock is taken over.
    trava_.setStaleLockTime(0);
}

InstanciaUnica::~InstanciaUnica() {
    if (servidor_) servidor_->close();
}

bool InstanciaUnica::Assume() {
    // Only a lock held by another live process means another instance; a folder we cannot write
    // must not keep the program from starting.
    if (!trava_.tryLock(0) && trava_.error() == QLockFile::LockFailedError) return false;
    // We own the name: a socket file left by a crashed instance is ours to replace.
    QLocalServer::removeServer(nomeSocket_);
    servidor_ = std::make_unique<QLocalServer>();
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(servidor_.get(), &QLocalServer::newConnection, this, &InstanciaUnica::LeConexoes);
    servidor_->listen(nomeSocket_);
    return true;
}

void InstanciaUnica::LeConexoes() {
    while (QLocalSocket* socket = servidor_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto le = [this, socket] {
            if (socket->canReadLine() && socket->readLine() == Pedido) Q_EMIT RestauracaoPedida();
        };
        connect(socket, &QLocalSocket::readyRead, this, le);
        le();
    }
}

bool InstanciaUnica::PedeRestauracao() const {
    QLocalSocket socket;
    socket.connectToServer(nomeSocket_);
    if (!socket.waitForConnected(EsperaMs)) return false;
    socket.write(Pedido);
    const bool enviado = socket.waitForBytesWritten(EsperaMs);
    socket.disconnectFromServer();
    return enviado;
}
