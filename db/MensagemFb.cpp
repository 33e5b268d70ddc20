/*
 * Converts between Firebird message buffers and Valor. For output, DescreveColunas copies each
 * column's type, scale, length, character set and offsets from the metadata, and LeColuna uses
 * that description to read one column of a fetched row. For input, ParametrosEntrada is prepared
 * once by Inicia from the statement's described parameters. Monta then fills its buffer for each
 * execution, rebuilding the metadata through Reconstroi when a value needs a different type. The
 * free functions convert dates, times and scaled integers.
 */
#include "db/MensagemFb.h"
#include "common/Win1252.h"
#include "db/BytesFb.h"
#include "db/ErroBanco.h"
#include <bit>
#include <cstring>

using namespace Firebird;

namespace {

// These are character-set ids as the engine reports them. Octets text is read byte for byte as
// Latin-1 and any other character set through DeWin1252. Rebuilt text parameters are declared
// CharsetWin1252.
constexpr unsigned CharsetOctets = 1;
constexpr unsigned CharsetWin1252 = 53;
// Pot10[k] is 10 to the power k, for k from 0 to 18. MoedaDeEscalado indexes it by the distance
// between a column's scale and four decimals.
constexpr int64_t Pot10[] = {1,
                             10,
                             100,
                             1000,
                             10000,
                             100000,
                             1000000,
                             10000000,
                             100000000,
                             1000000000,
                             10000000000LL,
                             100000000000LL,
                             1000000000000LL,
                             10000000000000LL,
                             100000000000000LL,
                             1000000000000000LL,
                             10000000000000000LL,
                             100000000000000000LL,
                             1000000000000000000LL};
// This is day zero of the engine's date count. ParaDataFb and DeDataFb count days from it,
// negative for earlier dates.
const QDate DiaZeroFb(1858, 11, 17);

QString Texto(const char* p, unsigned n, unsigned charset) {
    if (charset == CharsetOctets) return QString::fromLatin1(p, n);
    return DeWin1252(QByteArray::fromRawData(p, n));
}

bool EhTexto(unsigned tipo) {
    return tipo == SQL_TEXT || tipo == SQL_VARYING;
}

} // namespace

ISC_DATE ParaDataFb(const QDate& d) {
    return static_cast<ISC_DATE>(DiaZeroFb.daysTo(d));
}
QDate DeDataFb(ISC_DATE d) {
    return DiaZeroFb.addDays(d);
}
// Times are kept in tenths of a millisecond: 12:00:00.000 is 43,200,000 ms and becomes
// 432,000,000. DeHoraFb divides by 10, dropping that last digit.
ISC_TIME ParaHoraFb(const QTime& t) {
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}
QTime DeHoraFb(ISC_TIME t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

// The scale is minus the number of decimals. With NUMERIC scale -2, v 12345 (123.45) gives ajuste
// 2 and raw 1234500. With scale -6, v 1234565 gives ajuste -2, d 100, q 12345 and r 65, which
// rounds up to 12346.
Currency MoedaDeEscalado(int64_t v, int escala) {
    const int ajuste = 4 + escala; // Currency keeps four decimals
    if (ajuste >= 0) return Currency::FromRaw(v * Pot10[ajuste]);
    const int64_t d = Pot10[-ajuste];
    int64_t q = v / d;
    const int64_t r = v % d;
    const int64_t r2 = (r < 0 ? -r : r) * 2;
    // An exact half rounds to the even neighbour: 1234550 becomes 12346, but 1234450 stays 12344.
    // Since q is truncated toward zero, a negative value steps by -1.
    if (r2 > d || (r2 == d && (q & 1))) q += v < 0 ? -1 : 1;
    return Currency::FromRaw(q);
}

std::vector<ColunaFb> DescreveColunas(IMessageMetadata* meta, StatusFb& st) {
    std::vector<ColunaFb> r;
    // A null metadata, for a statement without output, gives no columns.
    if (!meta) return r;
    const unsigned n = meta->getCount(&st);
    r.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        ColunaFb c;
        c.nome = DeWin1252(QByteArray(meta->getAlias(&st, i)));
        // Clearing the low bit (the nullability flag) leaves the base SQL type that LeColuna
        // switches on.
        c.tipo = meta->getType(&st, i) & ~1u;
        c.escala = meta->getScale(&st, i);
        c.comprimento = meta->getLength(&st, i);
        c.charset = meta->getCharSet(&st, i);
        c.offset = meta->getOffset(&st, i);
        c.offsetNulo = meta->getNullOffset(&st, i);
        r.push_back(std::move(c));
    }
    return r;
}

Valor LeColuna(const ColunaFb& c, const unsigned char* msg, bool aparaChar) {
    // A nonzero null indicator means NULL, whatever the data bytes hold.
    if (LeBytes<ISC_SHORT>(msg + c.offsetNulo)) return Valor();
    const unsigned char* p = msg + c.offset;
    switch (c.tipo) {
    case SQL_VARYING:
        // A VARYING value is a 2-byte length followed by that many bytes.
        return Texto(reinterpret_cast<const char*>(p + 2), LeBytes<uint16_t>(p), c.charset);
    case SQL_TEXT: {
        unsigned n = c.comprimento;
        // CHAR is fixed width, so trailing spaces are trimmed only when the caller asks.
        if (aparaChar)
            while (n > 0 && p[n - 1] == ' ')
                --n;
        return Texto(reinterpret_cast<const char*>(p), n, c.charset);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const int64_t v = c.tipo == SQL_SHORT  ? LeBytes<int16_t>(p)
                          : c.tipo == SQL_LONG ? LeBytes<int32_t>(p)
                                               : LeBytes<int64_t>(p);
        // Integers with a scale become Currency; unscaled ones stay integers.
        if (c.escala == 0) return Valor(static_cast<long long>(v));
        return Valor(MoedaDeEscalado(v, c.escala));
    }
    case SQL_FLOAT:
        return Valor(static_cast<double>(LeBytes<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Valor(LeBytes<double>(p));
    case SQL_TYPE_DATE:
        return Valor(DeDataFb(LeBytes<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return Valor(DeHoraFb(LeBytes<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
        const auto ts = LeBytes<ISC_TIMESTAMP>(p);
        return Valor(QDateTime(DeDataFb(ts.timestamp_date), DeHoraFb(ts.timestamp_time)));
    }
    case SQL_BOOLEAN:
        return Valor::DeLogico(*p != 0);
    default:
        throw ErroBanco(QStringLiteral("Tipo de coluna não suportado (%1): %2").arg(c.tipo).arg(c.nome));
    }
}

ParametrosEntrada::~ParametrosEntrada() {
    Libera();
}

// atual_ and descrito_ may be the same object, but each holds its own reference from Inicia or
// Reconstroi, so releasing both balances them.
void ParametrosEntrada::Libera() {
    if (atual_) atual_->release();
    if (descrito_) descrito_->release();
    atual_ = descrito_ = nullptr;
    tipos_.clear();
    descritoTexto_.clear();
    offsets_.clear();
    offsetsNulo_.clear();
    buffer_.clear();
    textos_.clear();
}

// Keeps the described types as the baseline. atual_ starts as the described metadata, and its
// offsets and zeroed buffer are used until Monta needs a different type. A null descrito leaves no
// parameters.
void ParametrosEntrada::Inicia(IMessageMetadata* descrito, StatusFb& st) {
    Libera();
    if (!descrito) return;
    descrito_ = descrito;
    descrito_->addRef();
    const unsigned n = descrito_->getCount(&st);
    for (unsigned i = 0; i < n; ++i) {
        const unsigned tipo = descrito_->getType(&st, i) & ~1u;
        tipos_.push_back({tipo, descrito_->getScale(&st, i), descrito_->getLength(&st, i)});
        descritoTexto_.push_back(EhTexto(tipo));
    }
    atual_ = descrito_;
    atual_->addRef();
    offsets_.resize(n);
    offsetsNulo_.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        offsets_[i] = atual_->getOffset(&st, i);
        offsetsNulo_[i] = atual_->getNullOffset(&st, i);
    }
    buffer_.assign(atual_->getMessageLength(&st), 0);
    textos_.resize(n);
}

// Rebuilds from descrito_'s builder, which keeps the parameter count. On failure the builder is
// released and atual_, offsets and buffer are unchanged.
void ParametrosEntrada::Reconstroi(StatusFb& st) {
    IMetadataBuilder* b = descrito_->getBuilder(&st);
    try {
        for (unsigned i = 0; i < tipos_.size(); ++i) {
            const Tipo& t = tipos_[i];
            // The low bit is set so every parameter is nullable and the null indicator written by
            // Monta is honoured.
            b->setType(&st, i, t.tipo | 1);
            b->setSubType(&st, i, 0);
            b->setScale(&st, i, t.escala);
            b->setLength(&st, i, t.comprimento);
            if (EhTexto(t.tipo)) b->setCharSet(&st, i, CharsetWin1252);
        }
        IMessageMetadata* novo = b->getMetadata(&st);
        b->release();
        b = nullptr;
        atual_->release();
        atual_ = novo;
    } catch (...) {
        if (b) b->release();
        throw;
    }
    // The offsets and buffer length must come from the new metadata, because a longer VARYING
    // moves the fields after it.
    for (unsigned i = 0; i < tipos_.size(); ++i) {
        offsets_[i] = atual_->getOffset(&st, i);
        offsetsNulo_[i] = atual_->getNullOffset(&st, i);
    }
    buffer_.assign(atual_->getMessageLength(&st), 0);
}

// Runs in two passes. The first decides the type each value needs and rebuilds the metadata only
// if any type differs; the second writes the null indicators and data. valores must hold at least
// as many pointers as there are parameters.
void ParametrosEntrada::Monta(const std::vector<const Valor*>& valores, bool vazioNulo, StatusFb& st) {
    const size_t n = tipos_.size();
    std::vector<Tipo> novos = tipos_;
    std::vector<bool> nulo(n, false);
    for (size_t i = 0; i < n; ++i) {
        const Valor& v = *valores[i];
        Tipo& t = novos[i];
        switch (v.Tipo()) {
        case TipoValor::Nulo:
            nulo[i] = true;
            break;
        case TipoValor::Texto: {
            const QString& s = *v.Se<QString>();
            // Empty text becomes NULL when vazioNulo is set or when the described parameter is not
            // text, such as a numeric parameter.
            if (s.isEmpty() && (vazioNulo || !descritoTexto_[i])) {
                nulo[i] = true;
                break;
            }
            textos_[i] = ParaWin1252(s);
            const unsigned tam = static_cast<unsigned>(textos_[i].size());
            // The VARYING length only grows, to the largest of 32, the next power of two and the
            // old length. A 40-byte text on VARCHAR(32) rebuilds to 64, and a later 50-byte text
            // fits with no rebuild.
            if (t.tipo != SQL_VARYING || t.comprimento < tam)
                t = {SQL_VARYING, 0,
                     std::max({32u, std::bit_ceil(tam), t.tipo == SQL_VARYING ? t.comprimento : 0u})};
            break;
        }
        case TipoValor::Inteiro:
            t = {SQL_INT64, 0, 8};
            break;
        case TipoValor::Moeda:
            // Scale -4 lets Currency's raw value be written as it is.
            t = {SQL_INT64, -4, 8};
            break;
        case TipoValor::Real:
            t = {SQL_DOUBLE, 0, 8};
            break;
        case TipoValor::Data:
            t = {SQL_TYPE_DATE, 0, 4};
            break;
        case TipoValor::DataHora:
            t = {SQL_TIMESTAMP, 0, 8};
            break;
        case TipoValor::Hora:
            t = {SQL_TYPE_TIME, 0, 4};
            break;
        case TipoValor::Logico:
            t = {SQL_BOOLEAN, 0, 1};
            break;
        }
    }
    if (novos != tipos_) {
        tipos_ = std::move(novos);
        Reconstroi(st);
    }
    unsigned char* buf = buffer_.data();
    for (size_t i = 0; i < n; ++i) {
        // Every indicator is rewritten on each call, because the buffer is reused between
        // executions.
        GravaBytes<ISC_SHORT>(buf + offsetsNulo_[i], nulo[i] ? -1 : 0);
        if (nulo[i]) continue;
        unsigned char* p = buf + offsets_[i];
        const Valor& v = *valores[i];
        switch (v.Tipo()) {
        case TipoValor::Texto: {
            const QByteArray& b = textos_[i];
            // The first pass made the length at least the text's size, so the memcpy fits.
            GravaBytes<uint16_t>(p, static_cast<uint16_t>(b.size()));
            std::memcpy(p + 2, b.constData(), b.size());
            break;
        }
        case TipoValor::Inteiro:
            GravaBytes<int64_t>(p, *v.Se<int64_t>());
            break;
        case TipoValor::Moeda:
            GravaBytes<int64_t>(p, v.Se<Currency>()->Raw());
            break;
        case TipoValor::Real:
            GravaBytes<double>(p, *v.Se<double>());
            break;
        case TipoValor::Data:
            GravaBytes<ISC_DATE>(p, ParaDataFb(*v.Se<QDate>()));
            break;
        case TipoValor::DataHora: {
            const QDateTime& dh = *v.Se<QDateTime>();
            GravaBytes<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{ParaDataFb(dh.date()), ParaHoraFb(dh.time())});
            break;
        }
        case TipoValor::Hora:
            GravaBytes<ISC_TIME>(p, ParaHoraFb(*v.Se<QTime>()));
            break;
        case TipoValor::Logico:
            *p = *v.Se<bool>() ? 1 : 0;
            break;
        case TipoValor::Nulo:
            break;
        }
    }
}
