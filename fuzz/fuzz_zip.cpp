// An archive as downloaded (configuration, upload returns, the self-update), extracted with the
// edition's password as the program does: nothing may land outside the destination folder, a
// member that failed leaves no file, and an archive with any unsafe member name extracts nothing.
#include "Verifica.h"
#include "config/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <zip.h>

namespace {

// Every path under `raiz`, relative to it (symbolic links are not followed).
QStringList Conteudo(const QString& raiz) {
    QStringList r;
    QDirIterator it(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(raiz).relativeFilePath(it.next());
    return r;
}

// Read here on its own: a name that climbs out or starts at the root, by the archive's raw bytes.
bool TemNomePerigoso(const QString& arquivo) {
    int codigo = 0;
    zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &codigo);
    if (!za) return false;
    bool perigoso = false;
    for (zip_int64_t i = 0, n = zip_get_num_entries(za, 0); i < n; ++i) {
        const char* bruto = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const QString nome = bruto ? QString::fromLatin1(bruto) : QString();
        perigoso = perigoso || nome.startsWith(u'/') || nome.contains(u'\\') ||
                   (u'/' + nome + u'/').contains(QLatin1String("/../"));
    }
    zip_discard(za);
    return perigoso;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static QTemporaryDir raiz;
    // The archive sits beside the destination, two levels down, so "../" escapes would show.
    const QString arquivo = raiz.filePath(QStringLiteral("a/b/Atualizacao.zip"));
    const QString destino = raiz.filePath(QStringLiteral("a/b/destino"));
    QDir(raiz.path()).removeRecursively();
    QDir().mkpath(destino);
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly)) FalhaFuzz(QStringLiteral("sem arquivo"));
        f.write(reinterpret_cast<const char*>(dados), qint64(tamanho));
    }

    ResultadoExtracao r;
    QString erro;
    const bool lido = ExtraiZip(arquivo, destino, QStringLiteral("SenhaDaEdicao"), r, &erro);
    Verifica(r.extraidos >= 0 && r.extraidos <= r.membros, QStringLiteral("contagem de membros impossível"));
    if (!lido) Verifica(r.extraidos == 0, QStringLiteral("extraiu de um arquivo ilegível"));

    QStringList fora = Conteudo(raiz.path());
    fora.removeAll(QStringLiteral("a"));
    fora.removeAll(QStringLiteral("a/b"));
    fora.removeAll(QStringLiteral("a/b/Atualizacao.zip"));
    for (const QString& p : fora)
        Verifica(p == QLatin1String("a/b/destino") || p.startsWith(QLatin1String("a/b/destino/")),
                 QStringLiteral("arquivo fora do destino: ") + p);
    // Each extracted member is one file or folder; a failed one leaves nothing of its own.
    const QStringList dentro = Conteudo(destino);
    int arquivos = 0;
    for (const QString& p : dentro) {
        const QFileInfo info(QDir(destino).filePath(p));
        Verifica(!info.isSymLink(), QStringLiteral("ligação simbólica extraída: ") + p);
        if (info.isFile()) ++arquivos;
    }
    Verifica(dentro.isEmpty() || !TemNomePerigoso(arquivo),
             QStringLiteral("extraiu de um arquivo com nome perigoso"));
    Verifica(arquivos <= r.extraidos,
             QStringLiteral("%1 arquivos para %2 membros extraídos").arg(arquivos).arg(r.extraidos));

    // The configuration's reading: one member into memory, bounded, and nothing written.
    QDir(destino).removeRecursively();
    QByteArray ini;
    const bool membroLido = LeMembroZip(arquivo, QStringLiteral("tmp.dat"), QStringLiteral("SenhaDaEdicao"),
                                        64 * 1024, ini, &erro);
    Verifica(ini.size() <= 64 * 1024, QStringLiteral("membro acima do limite"));
    if (!membroLido) Verifica(ini.isEmpty(), QStringLiteral("bytes de um membro que falhou"));
    QStringList depois = Conteudo(raiz.path());
    depois.sort();
    Verifica(depois == QStringList({"a", "a/b", "a/b/Atualizacao.zip"}),
             QStringLiteral("a leitura de um membro escreveu um arquivo"));
    return 0;
}
