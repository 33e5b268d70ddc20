/*
 * Decides whether a reply may use a coding and compresses it with zlib in one pass. ClienteAceita
 * reads each Accept-Encoding member's name and q value; a member naming the coding exactly
 * overrides "*". Comprime builds a gzip stream or a zlib-wrapped deflate stream, chosen by the
 * window bits.
 */
#include "tools/distribuidor/Compressao.h"

#include <QList>
#include <zlib.h>

namespace {

// The q of one list member; 1 when absent, 0 when unreadable.
double Qualidade(const QList<QByteArray>& parametros) {
    // The loop starts at index 1 because member 0 holds the coding name. Only the first "q="
    // parameter is read.
    for (qsizetype i = 1; i < parametros.size(); ++i) {
        const QByteArray p = parametros[i].trimmed();
        if (p.startsWith("q=")) {
            bool ok = false;
            const double q = p.mid(2).toDouble(&ok);
            return ok ? q : 0;
        }
    }
    return 1;
}

} // namespace

bool ClienteAceita(const QByteArray& acceptEncoding, const QByteArray& codificacao) {
    double direto = -1, coringa = -1;
    for (const QByteArray& membro : acceptEncoding.split(',')) {
        const QList<QByteArray> partes = membro.split(';');
        const QByteArray nome = partes.value(0).trimmed().toLower();
        if (nome == codificacao.toLower())
            direto = Qualidade(partes);
        else if (nome == "*")
            coringa = Qualidade(partes);
    }
    // For "gzip;q=0, *", gzip gets direto 0 and is refused even though "*" allows it. An empty
    // header leaves both values at -1, so nothing is accepted.
    if (direto >= 0) return direto > 0;
    return coringa > 0;
}

QByteArray Comprime(const QByteArray& dados, const QByteArray& codificacao) {
    z_stream z{};
    // Window bits 15 plus 16 make zlib write a gzip header and trailer. Any coding other than
    // "gzip" gets the zlib wrapper.
    const int janela = codificacao == "gzip" ? 15 + 16 : 15;
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, janela, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound covers the whole input, so a single Z_FINISH call can complete the stream. The
    // extra 32 bytes are margin on top of that.
    QByteArray saida(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size()))) + 32,
                     Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    saida.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    // Returns an empty array when the stream did not finish.
    return rc == Z_STREAM_END ? saida : QByteArray();
}
