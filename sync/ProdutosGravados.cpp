#include "sync/ProdutosGravados.h"
#include "common/Win1252.h"
#include "db/BytesFb.h"
#include "db/Comando.h"
#include "db/TDM.h"
#include <QHashFunctions>
#include <cstdlib>

namespace {

// One value in the form both sides share: a kind, then its bytes.
enum Forma : char { Nulo, Inteiro, DezMilesimos, Texto, Data, DataHora };

template <class T> void Acrescenta(std::string& s, T v) {
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void AcrescentaTexto(std::string& s, const char* p, size_t n) {
    s += Texto;
    Acrescenta(s, uint32_t(n));
    s.append(p, n);
}

// A stored column as the engine returns it; false for a kind the update never writes.
bool AcrescentaColuna(std::string& s, const ColunaFb& c, const unsigned char* linha) {
    if (LeBytes<ISC_SHORT>(linha + c.offsetNulo)) {
        s += Nulo;
        return true;
    }
    const unsigned char* p = linha + c.offset;
    switch (c.tipo) {
    case SQL_VARYING:
        AcrescentaTexto(s, reinterpret_cast<const char*>(p + 2), LeBytes<uint16_t>(p));
        return true;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        int64_t v = c.tipo == SQL_SHORT  ? LeBytes<int16_t>(p)
                    : c.tipo == SQL_LONG ? LeBytes<int32_t>(p)
                                         : LeBytes<int64_t>(p);
        if (c.escala == 0) {
            s += Inteiro;
        } else {
            if (c.escala < -4) return false;
            for (int e = c.escala; e > -4; --e)
                v *= 10;
            s += DezMilesimos;
        }
        Acrescenta(s, v);
        return true;
    }
    case SQL_TYPE_DATE:
        s += Data;
        Acrescenta(s, LeBytes<ISC_DATE>(p));
        return true;
    case SQL_TIMESTAMP: {
        const auto ts = LeBytes<ISC_TIMESTAMP>(p);
        s += DataHora;
        Acrescenta(s, ts.timestamp_date);
        Acrescenta(s, ts.timestamp_time);
        return true;
    }
    default:
        return false;
    }
}

// An amount as a column of `escala` decimals (up to four) keeps it: rounded to the nearest, as
// the engine does; nullopt exactly halfway, which only the engine's rule for halves settles.
std::optional<int64_t> Arredonda(Currency valor, int escala) {
    int64_t passo = 1;
    for (int e = escala; e > -4; --e)
        passo *= 10;
    const int64_t guardado = valor.RoundedAway(-escala).Raw();
    if (2 * std::abs(valor.Raw() - guardado) == passo) return std::nullopt;
    return guardado;
}

// A value as the parameter message carries it to a column of the same kind; false when what
// the column would keep is not certain. Texts are never empty-as-NULL here: the update's
// statements send an empty text as ''.
bool AcrescentaValor(std::string& s, const Valor& v, int escala) {
    switch (v.Tipo()) {
    case TipoValor::Nulo:
        s += Nulo;
        return true;
    case TipoValor::Texto: {
        const QByteArray b = ParaWin1252(*v.Se<QString>());
        AcrescentaTexto(s, b.constData(), size_t(b.size()));
        return true;
    }
    case TipoValor::Inteiro:
        s += Inteiro;
        Acrescenta(s, *v.Se<int64_t>());
        return true;
    case TipoValor::Moeda: {
        if (escala >= 0 || escala < -4) return false; // a column that is not an amount
        const std::optional<int64_t> guardado = Arredonda(*v.Se<Currency>(), escala);
        if (!guardado) return false;
        s += DezMilesimos;
        Acrescenta(s, *guardado);
        return true;
    }
    case TipoValor::Data:
        s += Data;
        Acrescenta(s, ParaDataFb(*v.Se<QDate>()));
        return true;
    case TipoValor::DataHora: {
        const QDateTime& dh = *v.Se<QDateTime>();
        s += DataHora;
        Acrescenta(s, ParaDataFb(dh.date()));
        Acrescenta(s, ParaHoraFb(dh.time()));
        return true;
    }
    default:
        return false; // kinds the update never sends
    }
}

Impressao Resume(const std::string& bytes) {
    // Two independent 64-bit hashes: a product changed yet taken for unchanged would need both
    // to collide at once.
    return {qHashBits(bytes.data(), bytes.size(), 0x9E3779B97F4A7C15u),
            qHashBits(bytes.data(), bytes.size(), 0xC2B2AE3D27D4EB4Fu)};
}

} // namespace

ProdutosGravados::ProdutosGravados() = default;
ProdutosGravados::~ProdutosGravados() = default;

void ProdutosGravados::Prepara(TDM& dm, Transacao& t, const QStringList& colunas) {
    gravados_.clear();
    escalas_.clear();
    sql_ = {QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM PRODUTOS")};
    leitura_ = std::make_unique<Comando>(sql_);
    leitura_->DefineBanco(&dm.DB);
    leitura_->Prepara(t);
    transacao_ = &t;
    const std::vector<ColunaFb>& c = leitura_->Colunas();
    // Only a whole-number code can key the products; otherwise nothing is known stored.
    if (c.empty() || c[0].tipo != SQL_LONG || c[0].escala != 0) return;
    for (size_t i = 1; i < c.size(); ++i)
        escalas_.push_back(c[i].escala);
}

void ProdutosGravados::Le() {
    if (escalas_.empty()) return;
    Comando& leitura = *leitura_;
    leitura.AbreCursor(*transacao_);
    const std::vector<ColunaFb>& c = leitura.Colunas();
    std::string bytes;
    for (;;) {
        if (desiste_) {
            leitura.FechaCursor();
            break;
        }
        if (!leitura.BuscaProxima()) {
            completo_ = true;
            break;
        }
        ++lidos_;
        const unsigned char* linha = leitura.Linha();
        bytes.clear();
        bool certo = true;
        for (size_t i = 1; i < c.size() && certo; ++i)
            certo = AcrescentaColuna(bytes, c[i], linha);
        if (certo && !LeBytes<ISC_SHORT>(linha + c[0].offsetNulo))
            gravados_.emplace(LeBytes<int32_t>(linha + c[0].offset), Resume(bytes));
    }
    leitura_.reset();
}

std::optional<Impressao> ProdutosGravados::DosValores(std::span<Valor* const> valores) {
    if (valores.size() != escalas_.size()) return std::nullopt;
    bytes_.clear();
    for (size_t i = 0; i < valores.size(); ++i)
        if (!AcrescentaValor(bytes_, *valores[i], escalas_[i])) return std::nullopt;
    return Resume(bytes_);
}

bool ProdutosGravados::Inalterado(int cod, const Impressao& impressao) const {
    const auto it = gravados_.find(cod);
    return it != gravados_.end() && it->second == impressao;
}
