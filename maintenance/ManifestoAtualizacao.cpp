/*
 * Parses the update manifest strictly and hashes a file so its digest can be compared with the
 * manifest's.
 */
#include "maintenance/ManifestoAtualizacao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

std::optional<ManifestoAtualizacao> LeManifesto(const QByteArray& texto) {
    // An oversized text is refused before it is split.
    if (texto.size() > LimiteManifestoBytes) return std::nullopt;
    QList<QByteArray> linhas = texto.split('\n');
    // A single trailing newline is allowed: split leaves an empty last piece, which is dropped
    // here. A second blank line still counts as a line and fails the count below.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    // The header line plus exactly three fields.
    if (linhas.size() != 4 || linhas[0] != "ZUNA-ATUALIZACAO 1") return std::nullopt;
    QMap<QByteArray, QByteArray> campos;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const qsizetype igual = linhas[i].indexOf('=');
        // Refuses a line with no '=' or with an empty name; the value may itself contain '='.
        if (igual <= 0) return std::nullopt;
        const QByteArray nome = linhas[i].left(igual);
        // A repeated name is refused. An unknown name takes the place of a required one, which
        // then reads as empty and fails its pattern below.
        if (campos.contains(nome)) return std::nullopt;
        campos.insert(nome, linhas[i].mid(igual + 1));
    }
    static const QRegularExpression versao(QStringLiteral("^\\d{1,5}(\\.\\d{1,5}){1,3}$"));
    static const QRegularExpression arquivo(QStringLiteral("^[A-Za-z0-9_.-]{1,200}$"));
    // Lowercase digits only, exactly 32 bytes' worth.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    ManifestoAtualizacao m;
    m.versao = QString::fromLatin1(campos.value("versao"));
    m.arquivo = QString::fromLatin1(campos.value("arquivo"));
    const QString digest = QString::fromLatin1(campos.value("sha256"));
    // Examples: versao 2.0.23 and 2.0 pass; 2 alone and 2.0.0.0.1 fail.
    if (!versao.match(m.versao).hasMatch() || !arquivo.match(m.arquivo).hasMatch() ||
        !hex.match(digest).hasMatch())
        return std::nullopt;
    m.sha256 = QByteArray::fromHex(digest.toLatin1());
    return m;
}

QByteArray Sha256DoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    // On a read error the result is empty, which no parsed digest equals.
    if (!h.addData(&f)) return {};
    return h.result();
}
