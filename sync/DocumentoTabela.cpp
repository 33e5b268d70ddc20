/*
 * Converts Windows-1252 bytes to UTF-8 in one pass into a buffer sized beforehand. TamanhoUtf8
 * counts the output, Monta allocates it with simdjson padding, and Converte fills it block by
 * block, calling the keep-alive between blocks. The sequences for bytes 0x80–0xFF come from a
 * table built once from DeWin1252.
 */
#include "sync/DocumentoTabela.h"

#include "common/Win1252.h"

#include <array>
#include <cstring>
#include <simdjson.h>

namespace {

struct Sequencia {
    char bytes[3];
    uint8_t tamanho;
};

// UTF-8 of the 128 upper Windows-1252 characters.
const std::array<Sequencia, 128>& TabelaAlta() {
    // Built on the first call; entry i holds the UTF-8 of byte 0x80 + i.
    static const std::array<Sequencia, 128> tabela = [] {
        std::array<Sequencia, 128> t{};
        for (int i = 0; i < 128; ++i) {
            const QByteArray u = DeWin1252(QByteArray(1, char(0x80 + i))).toUtf8();
            t[size_t(i)].tamanho = uint8_t(u.size());
            std::memcpy(t[size_t(i)].bytes, u.constData(), size_t(u.size()));
        }
        return t;
    }();
    return tabela;
}

// destino must already have room; it is left just past the written bytes, so the next block
// continues there.
void Converte(QByteArrayView origem, char*& destino) {
    const auto& alta = TabelaAlta();
    const char* p = origem.data();
    const char* const fim = p + origem.size();
    while (p < fim) {
        // Runs of plain ASCII are copied eight bytes at a time.
        while (fim - p >= 8) {
            uint64_t bloco;
            std::memcpy(&bloco, p, 8);
            // A byte with the high bit set stops the fast copy; the byte step below converts it,
            // then the eight-byte scan resumes.
            if (bloco & 0x8080808080808080ull) break;
            std::memcpy(destino, p, 8);
            p += 8;
            destino += 8;
        }
        if (p >= fim) break;
        const unsigned char c = static_cast<unsigned char>(*p++);
        if (c < 0x80) {
            *destino++ = char(c);
        } else {
            const Sequencia& s = alta[c - 0x80];
            std::memcpy(destino, s.bytes, s.tamanho);
            destino += s.tamanho;
        }
    }
}

// Each input byte counts once, and a high byte adds its sequence length minus one; e.g. a byte
// whose sequence has three bytes adds 2.
qsizetype TamanhoUtf8(QByteArrayView origem) {
    const auto& alta = TabelaAlta();
    qsizetype n = origem.size();
    const char* p = origem.data();
    const char* const fim = p + origem.size();
    for (; fim - p >= 8; p += 8) {
        uint64_t bloco;
        std::memcpy(&bloco, p, 8);
        if (!(bloco & 0x8080808080808080ull)) continue;
        for (int i = 0; i < 8; ++i)
            if (p[i] & 0x80) n += alta[static_cast<unsigned char>(p[i]) - 0x80].tamanho - 1;
    }
    for (; p < fim; ++p)
        if (*p & 0x80) n += alta[static_cast<unsigned char>(*p) - 0x80].tamanho - 1;
    return n;
}

// Bytes converted between two calls of the keep-alive.
constexpr qsizetype Bloco = 4 << 20;

QByteArray Monta(QByteArrayView antes, QByteArrayView corpo, QByteArrayView depois,
                 const std::function<void()>& respiro) {
    // Sized exactly first: the catalogue is never held twice in UTF-8.
    const qsizetype tamanho = antes.size() + TamanhoUtf8(corpo) + depois.size();
    QByteArray r;
    r.reserve(tamanho + simdjson::SIMDJSON_PADDING);
    // reserve then resize keeps the padding allocated past size() for simdjson, which reads beyond
    // the document's end.
    r.resize(tamanho);
    char* d = r.data();
    if (!antes.isEmpty()) std::memcpy(d, antes.data(), size_t(antes.size()));
    d += antes.size();
    for (qsizetype i = 0; i < corpo.size(); i += Bloco) {
        // Each call converts at most Bloco (4 MiB) of input, and d carries over between calls.
        Converte(corpo.sliced(i, std::min(Bloco, corpo.size() - i)), d);
        if (respiro) respiro();
    }
    if (!depois.isEmpty()) std::memcpy(d, depois.data(), size_t(depois.size()));
    return r;
}

} // namespace

QByteArray MontaDocumentoTabela(QByteArrayView respostaWin1252, QByteArrayView tag,
                                const std::function<void()>& respiro) {
    QByteArray antes;
    antes.reserve(tag.size() + 4);
    antes.append('{').append('"').append(tag).append('"').append(':');
    // e.g. tag "P" and reply "[...]" give {"P":[...]}.
    return Monta(antes, respostaWin1252, "}", respiro);
}

QByteArray Win1252ParaUtf8(QByteArrayView bytes, const std::function<void()>& respiro) {
    return Monta({}, bytes, {}, respiro);
}
