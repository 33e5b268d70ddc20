/*
 * Packs data-set rows into 1 MiB blocks that are never reallocated, so the row pointers in linhas_
 * stay valid until Limpa. A row of N fields has N 8-byte slots, then (N+7)/8 null-bitmap bytes,
 * then its text bytes. A text slot holds the text's offset from the row start and its length. Rows
 * come either from a fetched engine message or from a Valor vector, and Le decodes them per field
 * type. Define must come first, because the layout depends on campos_. Replacing a row only
 * repoints it, and Reordena moves pointers, never bytes.
 */
#include "db/ArmazemLinhas.h"
#include "common/Win1252.h"
#include "db/BytesFb.h"
#include <cstring>

using namespace Firebird;

namespace {

// A row larger than this gets a block of its own size.
constexpr size_t TamanhoBloco = 1 << 20;

// A view into the fetched message; it owns no bytes.
struct Texto {
    const char* p;
    unsigned n;
};

// The bytes of a fetched text column, without the padding of CHAR when asked.
Texto TextoDaMensagem(const ColunaFb& c, const unsigned char* msg, bool aparaChar) {
    const auto* p = reinterpret_cast<const char*>(msg + c.offset);
    // VARYING starts with a 2-byte length. CHAR has its full declared width, so with trimming a
    // CHAR(5) holding "AB   " gives n=2, and an all-space value gives 0.
    if (c.tipo == SQL_VARYING) return {p + 2, LeBytes<uint16_t>(p)};
    unsigned n = c.comprimento;
    if (aparaChar)
        while (n > 0 && p[n - 1] == ' ')
            --n;
    return {p, n};
}

// Ten-thousandths (Currency) to the field's own scale, halves to even.
int64_t EscalaDeMoeda(Currency c, int escala) {
    // Currency keeps four decimals and escala is the NUMERIC's negative scale, so reduz is the
    // number of decimals to drop. For example, escala -6 gives reduz -2 and a multiplication by
    // 100.
    const int reduz = 4 + escala;
    int64_t v = c.Raw();
    if (reduz <= 0) {
        for (int i = 0; i < -reduz; ++i)
            v *= 10;
        return v;
    }
    int64_t d = 1;
    for (int i = 0; i < reduz; ++i)
        d *= 10;
    int64_t q = v / d;
    const int64_t r = v % d;
    const int64_t r2 = (r < 0 ? -r : r) * 2;
    // With escala -2, d=100. A raw value of 12345 gives 123. A raw 12350 is an exact half with odd
    // q=123, so it becomes 124. A raw 12250 stays 122. A raw -12350 becomes -124, because division
    // truncates toward zero and the sign sets the step.
    if (r2 > d || (r2 == d && (q & 1))) q += v < 0 ? -1 : 1;
    return q;
}

} // namespace

void ArmazemLinhas::Define(std::vector<DefCampo> campos, bool aparaChar) {
    Limpa();
    campos_ = std::move(campos);
    aparaChar_ = aparaChar;
}

void ArmazemLinhas::Limpa() {
    linhas_.clear();
    linhas_.shrink_to_fit();
    blocos_.clear();
    livre_ = 0;
    proximo_ = nullptr;
}

char* ArmazemLinhas::Reserva(size_t n) {
    // Rounds up to a multiple of 8, so 13 bytes take 16. This keeps every row's start 8 bytes
    // apart from the previous one within a block. Whatever a block has left is abandoned when the
    // next row does not fit.
    n = (n + 7) & ~size_t(7);
    if (n > livre_) {
        const size_t tam = std::max(TamanhoBloco, n);
        // The bytes start uninitialized, which is why each row clears its own null bitmap.
        blocos_.push_back(std::make_unique_for_overwrite<char[]>(tam));
        proximo_ = blocos_.back().get();
        livre_ = tam;
    }
    char* p = proximo_;
    proximo_ += n;
    livre_ -= n;
    return p;
}

// The first pass sums the lengths of non-null texts, so that the whole row is reserved at once.
// The second pass fills it in.
size_t ArmazemLinhas::AcrescentaDaMensagem(const std::vector<ColunaFb>& colunas, const unsigned char* msg) {
    const size_t fixo = TamanhoFixo();
    size_t textos = 0;
    for (const DefCampo& f : campos_) {
        if (f.tipo != TipoValor::Texto || f.calculado()) continue;
        const ColunaFb& c = colunas[f.colunaFb];
        if (!LeBytes<ISC_SHORT>(reinterpret_cast<const char*>(msg + c.offsetNulo)))
            textos += TextoDaMensagem(c, msg, aparaChar_).n;
    }
    char* linha = Reserva(fixo + textos);
    char* nulos = linha + campos_.size() * 8;
    // For 10 fields, fixo = 80 + 2 = 82: the bitmap takes bytes 80..81 and texts start at 82. The
    // slots of null fields are left unset.
    std::memset(nulos, 0, fixo - campos_.size() * 8);
    size_t posTexto = fixo;
    for (size_t i = 0; i < campos_.size(); ++i) {
        const DefCampo& f = campos_[i];
        char* slot = linha + i * 8;
        if (f.calculado() ||
            LeBytes<ISC_SHORT>(reinterpret_cast<const char*>(msg + colunas[f.colunaFb].offsetNulo))) {
            // Field i uses bit i%8 of byte i/8, so field 10 is bit 2 of byte 1.
            nulos[i / 8] |= char(1 << (i % 8));
            continue;
        }
        const ColunaFb& c = colunas[f.colunaFb];
        const auto* p = reinterpret_cast<const char*>(msg + c.offset);
        switch (c.tipo) {
        case SQL_SHORT:
            GravaBytes<int64_t>(slot, LeBytes<int16_t>(p));
            break;
        case SQL_LONG:
            GravaBytes<int64_t>(slot, LeBytes<int32_t>(p));
            break;
        case SQL_INT64:
            GravaBytes<int64_t>(slot, LeBytes<int64_t>(p));
            break;
        case SQL_FLOAT:
            GravaBytes<double>(slot, LeBytes<float>(p));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            GravaBytes<double>(slot, LeBytes<double>(p));
            break;
        case SQL_TYPE_DATE:
            GravaBytes<int64_t>(slot, LeBytes<ISC_DATE>(p));
            break;
        case SQL_TYPE_TIME:
            GravaBytes<int64_t>(slot, LeBytes<ISC_TIME>(p));
            break;
        case SQL_TIMESTAMP:
            // Copies the date and time halves as they stand; Le reads them back as an
            // ISC_TIMESTAMP.
            std::memcpy(slot, p, 8);
            break;
        case SQL_BOOLEAN:
            GravaBytes<int64_t>(slot, *p ? 1 : 0);
            break;
        case SQL_TEXT:
        case SQL_VARYING: {
            const Texto t = TextoDaMensagem(c, msg, aparaChar_);
            std::memcpy(linha + posTexto, t.p, t.n);
            // The offset is relative to the row start, so it stays right whatever happens to
            // linhas_.
            GravaBytes<uint32_t>(slot, static_cast<uint32_t>(posTexto));
            GravaBytes<uint32_t>(slot + 4, t.n);
            posTexto += t.n;
            break;
        }
        default:
            // The row is not appended, although its space was already reserved.
            throw ErroBanco(QStringLiteral("Tipo de coluna não suportado (%1): %2").arg(c.tipo).arg(c.nome));
        }
    }
    linhas_.push_back(linha);
    return linhas_.size() - 1;
}

// Texto and Nulo write nothing here, because Codifica places text bytes itself.
void ArmazemLinhas::CodificaFixo(const DefCampo& f, const Valor& v, char* slot) {
    switch (f.tipo) {
    case TipoValor::Inteiro:
    case TipoValor::Logico:
        GravaBytes<int64_t>(slot, v.AsInt64());
        break;
    case TipoValor::Moeda:
        // Moeda is stored at the field's scale, the same integer a fetched NUMERIC holds, so Le
        // treats both kinds of row alike.
        GravaBytes<int64_t>(slot, EscalaDeMoeda(v.AsCurrency(), f.escala));
        break;
    case TipoValor::Real:
        GravaBytes<double>(slot, v.AsDouble());
        break;
    case TipoValor::Data:
        GravaBytes<int64_t>(slot, ParaDataFb(v.AsDate()));
        break;
    case TipoValor::Hora:
        GravaBytes<int64_t>(slot, ParaHoraFb(v.AsTime()));
        break;
    case TipoValor::DataHora: {
        const QDateTime dh = v.AsDateTime();
        GravaBytes<ISC_TIMESTAMP>(slot, ISC_TIMESTAMP{ParaDataFb(dh.date()), ParaHoraFb(dh.time())});
        break;
    }
    case TipoValor::Texto:
    case TipoValor::Nulo:
        break;
    }
}

// valores needs one entry per field. Texts are converted first so that their lengths size the row.
// A null Valor of any type only sets the field's bit.
char* ArmazemLinhas::Codifica(const std::vector<Valor>& valores) {
    const size_t fixo = TamanhoFixo();
    std::vector<QByteArray> textos(campos_.size());
    size_t total = fixo;
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].tipo == TipoValor::Texto && !valores[i].IsNull()) {
            textos[i] = ParaWin1252(valores[i].AsString());
            total += textos[i].size();
        }
    char* linha = Reserva(total);
    char* nulos = linha + campos_.size() * 8;
    std::memset(nulos, 0, fixo - campos_.size() * 8);
    size_t posTexto = fixo;
    for (size_t i = 0; i < campos_.size(); ++i) {
        const Valor& v = valores[i];
        char* slot = linha + i * 8;
        if (v.IsNull()) {
            nulos[i / 8] |= char(1 << (i % 8));
        } else if (campos_[i].tipo == TipoValor::Texto) {
            std::memcpy(linha + posTexto, textos[i].constData(), textos[i].size());
            GravaBytes<uint32_t>(slot, static_cast<uint32_t>(posTexto));
            GravaBytes<uint32_t>(slot + 4, static_cast<uint32_t>(textos[i].size()));
            posTexto += textos[i].size();
        } else {
            CodificaFixo(campos_[i], v, slot);
        }
    }
    return linha;
}

// Only fixed-size fields can be changed in place, because a longer text would need room the row
// does not have.
void ArmazemLinhas::DefineNoLugar(size_t linha, int campo, const Valor& v) {
    char* base = linhas_[linha];
    char& byteNulo = base[campos_.size() * 8 + size_t(campo) / 8];
    const char bit = char(1 << (campo % 8));
    if (v.IsNull()) {
        byteNulo |= bit;
        return;
    }
    // The bit is cleared before the slot is encoded, so the value becomes visible to Le.
    byteNulo &= char(~bit);
    CodificaFixo(campos_[campo], v, base + size_t(campo) * 8);
}

size_t ArmazemLinhas::AcrescentaDeValores(const std::vector<Valor>& valores) {
    linhas_.push_back(Codifica(valores));
    return linhas_.size() - 1;
}

void ArmazemLinhas::SubstituiDeValores(size_t linha, const std::vector<Valor>& valores) {
    // The old bytes stay in their block until the data set closes; edits are few.
    linhas_[linha] = Codifica(valores);
}

Valor ArmazemLinhas::Le(size_t linha, int campo) const {
    const char* base = linhas_[linha];
    const char* nulos = base + campos_.size() * 8;
    // A set null bit yields an empty Valor, whatever the slot holds.
    if (nulos[campo / 8] & (1 << (campo % 8))) return Valor();
    const char* slot = base + size_t(campo) * 8;
    const DefCampo& f = campos_[campo];
    switch (f.tipo) {
    case TipoValor::Inteiro:
        return Valor(static_cast<long long>(LeBytes<int64_t>(slot)));
    case TipoValor::Moeda:
        return Valor(MoedaDeEscalado(LeBytes<int64_t>(slot), f.escala));
    case TipoValor::Real:
        return Valor(LeBytes<double>(slot));
    case TipoValor::Logico:
        return Valor::DeLogico(LeBytes<int64_t>(slot) != 0);
    case TipoValor::Data:
        // Dates and times were widened to int64 when stored and are narrowed back here.
        return Valor(DeDataFb(static_cast<ISC_DATE>(LeBytes<int64_t>(slot))));
    case TipoValor::Hora:
        return Valor(DeHoraFb(static_cast<ISC_TIME>(LeBytes<int64_t>(slot))));
    case TipoValor::DataHora: {
        const auto ts = LeBytes<ISC_TIMESTAMP>(slot);
        return Valor(QDateTime(DeDataFb(ts.timestamp_date), DeHoraFb(ts.timestamp_time)));
    }
    case TipoValor::Texto:
        // fromRawData does not copy; the bytes are read straight from the block and converted to a
        // QString.
        return Valor(
            DeWin1252(QByteArray::fromRawData(base + LeBytes<uint32_t>(slot), LeBytes<uint32_t>(slot + 4))));
    case TipoValor::Nulo:
        break;
    }
    return Valor();
}

std::vector<Valor> ArmazemLinhas::LeTodos(size_t linha) const {
    std::vector<Valor> r;
    r.reserve(campos_.size());
    for (size_t i = 0; i < campos_.size(); ++i)
        r.push_back(Le(linha, static_cast<int>(i)));
    return r;
}

// With ordem {2,0,1}, old row 2 becomes row 0. Only pointers move, so a text's offset inside its
// row still holds.
void ArmazemLinhas::Reordena(const std::vector<size_t>& ordem) {
    std::vector<char*> novas;
    novas.reserve(ordem.size());
    for (size_t i : ordem)
        novas.push_back(linhas_[i]);
    linhas_ = std::move(novas);
}
