#include "common/Servicos.h"

#include "common/Currency.h"
#include "common/Datas.h"
#include "common/Interacao.h"
#include "common/Texto.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The opener of the desktop: web addresses, folders and documents.
const QString AbridorPadrao = u"xdg-open"_qs;

// Texts of the failures that starting a file can give, by the code the system always used.
QString TextoErroExecucao(int codigo, const QString& arquivo) {
    switch (codigo) {
    case 2:
        return u"Arquivo "_qs + arquivo + u" Não Encontrado"_qs;
    case 3:
        return u"The specified path was not found."_qs;
    case 11:
        return u"Arquivo EXE Inválido."_qs;
    case 31:
        return u"There is no application associated with the given filename extension."_qs;
    default:
        return {};
    }
}

// The database engine opens its files without close-on-exec; a program started from here
// (the update installer, a support tool) would inherit them, and the database's exclusive lock
// with them, for as long as it runs. Nothing this process opened is meant for its children.
void NaoHerdaDescritores() {
    DIR* pasta = opendir("/proc/self/fd");
    if (!pasta) return;
    const int propria = dirfd(pasta);
    while (const dirent* e = readdir(pasta)) {
        const int fd = std::atoi(e->d_name);
        if (fd <= STDERR_FILENO || fd == propria) continue;
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC)) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
    closedir(pasta);
}

int Executa(const QString& arquivo, const QString& parametros) {
    NaoHerdaDescritores();
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty() || !info.exists()) return info.dir().exists() ? 2 : 3;
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parametros),
                                       info.absolutePath())
                   ? 0
                   : 11;
    // Folders and documents open with the desktop's default application.
    return QProcess::startDetached(AbridorPadrao, {info.absoluteFilePath()}, info.absolutePath()) ? 0 : 31;
}

} // namespace

void AbreEndereco(const QString& endereco, bool incluiProtocolo) {
    QString alvo = endereco;
    const QString minusculo = alvo.toLower();
    if (incluiProtocolo && !minusculo.contains(u"http://"_qs) && !minusculo.contains(u"https://"_qs))
        alvo.prepend(u"http://"_qs);
    NaoHerdaDescritores();
    QProcess::startDetached(AbridorPadrao, {alvo});
}

bool ExecutaArquivo(const QString& arquivo, const QString& parametros, QString& erro, bool mostraErro,
                    Interacao* ui) {
    erro = TextoErroExecucao(Executa(arquivo, parametros), arquivo).trimmed();
    if (mostraErro && !erro.isEmpty() && ui) ui->MsgErro(erro);
    return erro.isEmpty();
}

QString NomeComputador() {
    return QSysInfo::machineHostName().left(15);
}

QDateTime DataArquivo(const QString& arquivo) {
    const QFileInfo info(arquivo);
    if (!info.isFile()) return {};
    const QDateTime escrita = info.lastModified().toLocalTime();
    if (!escrita.isValid()) return {};
    // Two-second resolution, as the file dates the system compared always had.
    const QTime t = escrita.time();
    return QDateTime(escrita.date(), QTime(t.hour(), t.minute(), t.second() - t.second() % 2));
}

qint64 TamanhoArquivo(const QString& arquivo) {
    const QFileInfo info(arquivo);
    return info.isFile() && info.isReadable() ? info.size() : -1;
}

namespace {

QString NomeRaiz(const QString& raiz) {
    static const QStringList raizes = {u"HKEY_CLASSES_ROOT"_qs,   u"HKEY_CURRENT_USER"_qs,
                                       u"HKEY_LOCAL_MACHINE"_qs,  u"HKEY_USERS"_qs,
                                       u"HKEY_CURRENT_CONFIG"_qs, u"HKEY_DYN_DATA"_qs};
    const QString nome = RetiraSufixo(u"\\"_qs, raiz).toUpper();
    return raizes.contains(nome) ? nome : u"HKEY_CURRENT_USER"_qs;
}

// The value to store for a type name; false with `erro` set when the text does not convert.
// An invalid QVariant means "write nothing".
bool ValorTipado(const QString& tipo, const QString& valor, QVariant& saida, QString& erro) {
    const QString t = tipo.toUpper();
    const QString semPontos = QString(valor).remove(u'.');
    bool ok = true;
    if (t == u"DWORD") {
        saida = valor.trimmed().toInt(&ok);
        if (!ok) erro = u"'%1' is not a valid integer value"_qs.arg(valor);
    } else if (t == u"DATE") {
        const QDate d = TextoParaData(valor);
        ok = d.isValid();
        saida = d;
        if (!ok) erro = u"'%1' is not a valid date"_qs.arg(valor);
    } else if (t == u"DATE_TIME") {
        const QDateTime d = TextoParaDataHora(valor);
        ok = d.isValid();
        saida = d;
        if (!ok) erro = u"'%1' is not a valid date and time"_qs.arg(valor);
    } else if (t == u"FLOAT") {
        saida = QString(semPontos).replace(u',', u'.').trimmed().toDouble(&ok);
        if (!ok) erro = u"'%1' is not a valid floating point value"_qs.arg(valor);
    } else if (t == u"CURRENCY") {
        saida = Currency::FromText(semPontos, &ok).ToText(4);
        if (!ok) erro = u"'%1' is not a valid floating point value"_qs.arg(valor);
    } else if (t == u"STRING") {
        saida = valor;
    } else if (t == u"BOOLEAN") {
        saida = TextoParaBool(valor);
    } else {
        saida = QVariant();
    }
    return ok;
}

} // namespace

bool GravaRegistro(const QString& raiz, const QString& chave, const QString& nomeValor, const QString& tipo,
                   const QString& valor, Interacao* ui) {
    const auto falha = [ui](const QString& erro) {
        if (ui) ui->MsgErro(erro);
        return false;
    };
    QStringList grupo = {NomeRaiz(raiz)};
    grupo += QString(chave).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);

    QSettings registro(QSettings::NativeFormat, QSettings::UserScope, u"Quorvex Sistemas"_qs, u"Registro"_qs);
    if (!registro.isWritable()) return false;
    registro.beginGroup(grupo.join(u'/'));
    if (tipo.toUpper() == u"CHAVE") {
        // Settings have no empty groups: the new key gets the registry's unnamed default value.
        registro.setValue(nomeValor + u"/(Padrão)"_qs, QString());
    } else {
        QVariant v;
        QString erro;
        if (!ValorTipado(tipo, valor, v, erro)) return falha(erro);
        if (v.isValid()) registro.setValue(nomeValor, v);
    }
    registro.endGroup();
    registro.sync();
    if (registro.status() != QSettings::NoError)
        return falha(u"Não foi possível gravar a configuração em "_qs + registro.fileName());
    return true;
}
