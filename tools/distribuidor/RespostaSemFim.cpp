/*
 * Fills an httplib response with bodies that do not end, for fault tests. RespondeSemFim picks a
 * content provider by the Inundacao kind. The provider sends one of four things: a repeating gzip
 * stream of spaces, raw spaces, single spaces at intervals after a given start, or a declared 4
 * GiB octet-stream. Each provider stops once a write fails or espera returns false. The gzip
 * blocks are compressed once, on first use, and shared by every response.
 */
#include "tools/distribuidor/RespostaSemFim.h"

#include <memory>
#include <string>
#include <zlib.h>

namespace {

// Each compressed block encodes 1 MiB of spaces.
constexpr size_t BlocoBytes = 1 << 20;

// A gzip member that never finishes: a first block with the header, then one block that can be
// repeated for ever. A full flush resets the compressor, so every block after it is the same bytes.
struct BombaGzip {
    std::string inicio, repeticao;
    BombaGzip() {
        z_stream z{};
        // windowBits of 15 + 16 asks zlib for a gzip header and trailer instead of zlib's own
        // wrapper.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
        const std::string brancos(BlocoBytes, ' ');
        // The first block carries the gzip header. The second is compressed after a full flush, so
        // it no longer depends on earlier data and its bytes can be resent any number of times.
        inicio = Comprime(z, brancos);
        // Sent in larger writes: about 64 MB decoded per write.
        const std::string um = Comprime(z, brancos);
        for (int i = 0; i < 64; ++i)
            repeticao += um;
        deflateEnd(&z);
    }
    static std::string Comprime(z_stream& z, const std::string& dados) {
        // The buffer is sized from deflateBound plus some slack so that one deflate call takes the
        // whole input. The string is then cut to the bytes deflate actually wrote.
        std::string saida(deflateBound(&z, dados.size()) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
        z.avail_in = static_cast<uInt>(dados.size());
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = static_cast<uInt>(saida.size());
        deflate(&z, Z_FULL_FLUSH);
        saida.resize(saida.size() - z.avail_out);
        return saida;
    }
};

const BombaGzip& Bomba() {
    // A function-local static is built on first use, and C++ makes that construction thread-safe,
    // so concurrent responses share one read-only copy.
    static const BombaGzip bomba;
    return bomba;
}

} // namespace

void RespondeSemFim(httplib::Response& res, Falha::Inundacao tipo, const QByteArray& corpo,
                    int intervaloGotaMs, std::function<bool(int)> espera) {
    const auto brancos = std::make_shared<std::string>(64 * 1024, ' ');
    switch (tipo) {
    case Falha::Inundacao::Nenhuma:
        return;
    case Falha::Inundacao::BombaGzip:
        res.set_header("Content-Encoding", "gzip");
        res.set_chunked_content_provider("text/html", [espera](size_t offset, httplib::DataSink& sink) {
            const BombaGzip& b = Bomba();
            // offset counts the bytes already sent, so only the very first call sends the block
            // with the header.
            const std::string& bloco = offset == 0 ? b.inicio : b.repeticao;
            return sink.write(bloco.data(), bloco.size()) && espera(0);
        });
        return;
    case Falha::Inundacao::CorpoSemFim:
        res.set_chunked_content_provider("text/html", [brancos, espera](size_t, httplib::DataSink& sink) {
            return sink.write(brancos->data(), brancos->size()) && espera(0);
        });
        return;
    case Falha::Inundacao::Gotejamento: {
        const auto inicio = std::make_shared<std::string>(corpo.toStdString());
        res.set_chunked_content_provider(
            "text/html", [inicio, espera, intervaloGotaMs](size_t offset, httplib::DataSink& sink) {
                // corpo is sent whole first; an empty one goes straight to the drops.
                if (offset == 0 && !inicio->empty()) return sink.write(inicio->data(), inicio->size());
                // Each later call waits intervaloGotaMs, then sends one space.
                return espera(intervaloGotaMs) && sink.write(" ", 1);
            });
        return;
    }
    case Falha::Inundacao::ArquivoEnorme:
        // Declares a length of 4 << 30 bytes, and each call hands over at most 64 KiB of spaces.
        // The client sees a fixed-size download that ends after 4 GiB or when espera returns
        // false.
        res.set_content_provider(size_t{4} << 30, "application/octet-stream",
                                 [brancos, espera](size_t offset, size_t tamanho, httplib::DataSink& sink) {
                                     (void)offset;
                                     const size_t n = std::min(tamanho, brancos->size());
                                     return sink.write(brancos->data(), n) && espera(0);
                                 });
        return;
    }
}
