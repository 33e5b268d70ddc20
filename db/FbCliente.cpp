#include "db/FbCliente.h"
#include "common/Win1252.h"
#include "db/PastaTravas.h"
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QList>
#include <QMap>
#include <QStringDecoder>
#include <memory>
#include <unistd.h>

namespace {

using FbGetMaster = Firebird::IMaster* (*)();

// An explicit FIREBIRD_LOCK is the administrator's choice; otherwise a private folder of the user.
bool PreparaPastaTravas(QString& erro) {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return true;
    const QString pasta = PastaTravasFirebird(erro);
    if (pasta.isEmpty()) return false;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
    return true;
}

// Loaded libraries stay loaded for the life of the process: the engine's threads and
// exit handlers live in them. The registry itself is never destroyed, so what it holds stays
// valid (and reachable) until the very end.
struct Carregadas {
    QMap<QString, FbCliente*> porCaminho;
    QList<QLibrary*> bibliotecas;
};

Carregadas& Biblioteca() {
    static Carregadas* c = new Carregadas;
    return *c;
}

} // namespace

FbCliente::FbCliente(Firebird::IMaster* master)
    : master_(master), util_(master->getUtilInterface()), provedor_(master->getDispatcher()) {}

FbCliente* FbCliente::Carrega(const QString& biblioteca, QString* erro) {
    Carregadas& registro = Biblioteca();
    auto& carregadas = registro.porCaminho;
    if (auto it = carregadas.find(biblioteca); it != carregadas.end()) return it.value();

    QString erroTravas;
    if (!PreparaPastaTravas(erroTravas)) {
        if (erro) *erro = erroTravas;
        return nullptr;
    }
    auto lib = std::make_unique<QLibrary>();
    if (biblioteca.isEmpty())
        lib->setFileNameAndVersion(QStringLiteral("fbclient"), 2);
    else
        lib->setFileName(biblioteca);
    if (!lib->load()) {
        if (erro) *erro = lib->errorString();
        return nullptr;
    }
    auto fn = reinterpret_cast<FbGetMaster>(lib->resolve("fb_get_master_interface"));
    if (!fn) {
        if (erro) *erro = lib->errorString();
        return nullptr;
    }
    registro.bibliotecas << lib.release(); // never unloaded, see Carregadas
    auto* cliente = new FbCliente(fn());
    carregadas.insert(biblioteca, cliente);
    return cliente;
}

ErroBanco FbCliente::Erro(const Firebird::FbException& e) const {
    char texto[4096];
    const unsigned n = util_->formatStatus(texto, sizeof texto, e.getStatus());
    // Names and values inside the message come in the connection's character set.
    const QByteArray bytes(texto, static_cast<int>(qMin<unsigned>(n, sizeof texto)));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString mensagem = utf8(bytes);
    if (utf8.hasError()) mensagem = DeWin1252(bytes);
    while (mensagem.endsWith(QLatin1Char('\n')))
        mensagem.chop(1);
    const intptr_t* v = e.getStatus()->getErrors();
    const long codigo = (v && v[0] == isc_arg_gds) ? static_cast<long>(v[1]) : 0;
    return ErroBanco(mensagem, codigo);
}
