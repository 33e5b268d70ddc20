// The configuration file as found on disk (any bytes: UTF-8, Windows-1252 or damage), read key
// by key as the configuration is loaded; then a value written back must read back unchanged,
// scrambled as passwords are, and every other key must keep its value.
#include "Verifica.h"
#include "common/Texto.h"
#include "config/Ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, const char*>, 6> Chaves{{
    {"ZUNA", "CODCLI"},
    {"ZUNA", "SENHA"},
    {"ZUNA", "DLIC"},
    {"PROXY", "HOST"},
    {"PROXY", "SENHA"},
    {"proxy", "porta"},
}};

QString Le(const QString& arquivo, size_t i) {
    return LerIni(arquivo, QString::fromLatin1(Chaves[i].first), QString::fromLatin1(Chaves[i].second),
                  QStringLiteral("<nada>"), false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Config.ini"));
    // The first bytes up to a NUL are the file; what follows, as UTF-16, is the value to write.
    const auto* inicio = reinterpret_cast<const char*>(dados);
    size_t corte = 0;
    while (corte < tamanho && dados[corte] != 0)
        ++corte;
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) FalhaFuzz(QStringLiteral("sem arquivo"));
        f.write(inicio, qint64(corte));
    }
    std::array<QString, Chaves.size()> antes;
    for (size_t i = 0; i < Chaves.size(); ++i)
        antes[i] = Le(arquivo, i);

    const size_t resto = corte < tamanho ? (tamanho - corte - 1) / 2 : 0;
    const QString valor =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(inicio + corte + 1), qsizetype(resto));
    const size_t alvo = valor.isEmpty() ? 0 : valor[0].unicode() % Chaves.size();
    if (!GravaIni(arquivo, QString::fromLatin1(Chaves[alvo].first), QString::fromLatin1(Chaves[alvo].second),
                  EmbaralhaTexto(valor), true, false))
        FalhaFuzz(QStringLiteral("GravaIni falhou"));
    Verifica(EmbaralhaTexto(Le(arquivo, alvo)) == valor, QStringLiteral("valor gravado não volta igual"));
    // Every pair names a different key, sections and names compared without regard to case.
    for (size_t i = 0; i < Chaves.size(); ++i)
        if (i != alvo)
            Verifica(Le(arquivo, i) == antes[i],
                     QStringLiteral("a chave %1 mudou").arg(QString::fromLatin1(Chaves[i].second)));
    return 0;
}
