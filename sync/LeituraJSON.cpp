/*
 * Implements the table reader. CamposJSON maps the wanted member names to dense indices with a
 * small linear-probing hash table. RegistroJSON::Carrega walks one object once and stores, for
 * each wanted member, its kind and its text as a view into the document, or into the parser's
 * string buffer when escapes had to be decoded. Each stored member is stamped with the record's
 * generation, so nothing is cleared between records, and the getters then check presence and kind
 * and convert. TabelaJSON opens the document, finds the tag's array and hands out its elements one
 * at a time.
 */
#include "sync/LeituraJSON.h"

#include "sync/TextoParaValor.h"

#include <charconv>
#include <cstring>
#include <limits>

using namespace simdjson;

namespace {

// 32-bit FNV-1a; only its low bits are used, masked to the table size.
uint32_t Espalha(std::string_view s) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// raw_json_token includes the whitespace after the token, which the exact comparisons in Carrega
// must not see.
std::string_view SemBrancosFinais(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool Digito(char c) {
    return c >= '0' && c <= '9';
}

// The JSON number grammar; On-Demand leaves a scalar unchecked until it is read.
bool NumeroJSON(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (i >= s.size() || !Digito(s[i])) return false;
    // A leading zero ends the integer part: "012" stops after the 0 and fails the final check,
    // while "-0.5e+3" passes; "1." and "1e" fail for want of a digit.
    if (s[i] == '0')
        ++i;
    else
        while (i < s.size() && Digito(s[i]))
            ++i;
    if (i < s.size() && s[i] == '.') {
        if (++i >= s.size() || !Digito(s[i])) return false;
        while (i < s.size() && Digito(s[i]))
            ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= s.size() || !Digito(s[i])) return false;
        while (i < s.size() && Digito(s[i]))
            ++i;
    }
    return i == s.size();
}

// A whole number: optional sign and digits only, within 32 bits.
bool InteiroExato(std::string_view s, int& valor) {
    // JSON numbers never start with '+', so this serves quoted integers: "+7" gives 7, "++7" is
    // refused. Parsing into 64 bits lets "2147483648" parse and then fail the range check.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    int64_t v = 0;
    const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erro != std::errc() || fim != s.data() + s.size()) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    valor = int(v);
    return true;
}

// Only spaces and tabs, so " 42\t" reads as 42 while a newline around the digits still fails
// Inteiro.
std::string_view SemBrancos(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void FalhaJSON(error_code erro) {
    throw ErroLeituraJSON(MensagemErroJSON(erro));
}

QString Nome(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

QString MensagemErroJSON(error_code erro) {
    return u"JSON inválido: "_qs + QString::fromUtf8(error_message(erro));
}

CamposJSON::CamposJSON(std::initializer_list<std::string_view> nomes) : nomes_(nomes) {
    // A power of two at least three times the name count keeps the table at most a third full, so
    // probes are short and an empty slot always ends a search: 45 names give 256 slots.
    size_t tamanho = 16;
    while (tamanho < nomes_.size() * 3)
        tamanho *= 2;
    tabela_.assign(tamanho, 0);
    for (size_t i = 0; i < nomes_.size(); ++i) {
        size_t p = Espalha(nomes_[i]) & (tamanho - 1);
        while (tabela_[p] != 0)
            p = (p + 1) & (tamanho - 1);
        // Stored as index + 1 because 0 marks an empty slot; of two equal names, the one inserted
        // first is found first.
        tabela_[p] = int(i) + 1;
    }
}

int CamposJSON::Indice(std::string_view nome) const {
    const size_t mascara = tabela_.size() - 1;
    for (size_t p = Espalha(nome) & mascara;; p = (p + 1) & mascara) {
        const int i = tabela_[p];
        if (i == 0) return -1;
        if (nomes_[size_t(i - 1)] == nome) return i - 1;
    }
}

RegistroJSON::RegistroJSON(const CamposJSON& campos) : campos_(campos), slots_(size_t(campos.Quantidade())) {}

void RegistroJSON::Carrega(ondemand::value registro) {
    ondemand::object objeto;
    if (registro.get_object().get(objeto)) throw ErroLeituraJSON(u"Registro não é um objeto JSON"_qs);
    // Bumping the generation makes every slot of the previous record read as absent; slots start
    // at 0, so the first record uses 1.
    ++geracao_;
    size_t posicao = 0;
    for (auto resultado : objeto) {
        ondemand::field campo;
        if (auto erro = std::move(resultado).get(campo)) FalhaJSON(erro);
        // Keys are plain names: take them from the document without unescaping.
        const char* inicio = campo.key().raw();
        // raw() points just past the opening quote; when the closing quote comes within 256 bytes
        // with no backslash before it, the key is used in place, otherwise simdjson unescapes it.
        const char* aspas = static_cast<const char*>(std::memchr(inicio, '"', 256));
        std::string_view chave;
        if (aspas && !std::memchr(inicio, '\\', size_t(aspas - inicio))) {
            chave = std::string_view(inicio, size_t(aspas - inicio));
        } else if (auto erro = campo.unescaped_key().get(chave)) {
            FalhaJSON(erro);
        }
        // ultima owns a copy of the key because the previous record's view is gone; only a key
        // that differs from the one at the same position last time pays for a hash lookup.
        if (posicao == ordem_.size()) ordem_.emplace_back();
        auto& [ultima, indice] = ordem_[posicao++];
        if (chave != ultima) {
            ultima = chave;
            indice = campos_.Indice(chave);
        }
        const int i = indice;
        // Unknown members are skipped, and so is a repeat of a member already captured in this
        // record.
        if (i < 0 || slots_[size_t(i)].geracao == geracao_) continue;
        Slot& s = slots_[size_t(i)];
        ondemand::value valor = campo.value();
        ondemand::json_type tipo;
        if (auto erro = valor.type().get(tipo)) FalhaJSON(erro);
        const std::string_view token = SemBrancosFinais(valor.raw_json_token());
        switch (tipo) {
        case ondemand::json_type::string:
            s.tipo = Tipo::Texto;
            // Strips the quotes; only text containing a backslash is decoded, so plain strings
            // cost no copy.
            s.valor = token.substr(1, token.size() - 2);
            if (s.valor.find('\\') != std::string_view::npos) {
                if (auto erro = valor.get_string().get(s.valor)) FalhaJSON(erro);
            }
            break;
        case ondemand::json_type::number:
            // Without these checks a token such as "12a" or "nul" would be stored as a number or a
            // null.
            if (!NumeroJSON(token)) FalhaJSON(NUMBER_ERROR);
            s.tipo = Tipo::Numero;
            s.valor = token;
            break;
        case ondemand::json_type::null:
            if (token != "null") FalhaJSON(N_ATOM_ERROR);
            s.tipo = Tipo::Nulo;
            s.valor = {};
            break;
        case ondemand::json_type::boolean:
            if (token != "true" && token != "false") FalhaJSON(T_ATOM_ERROR);
            s.tipo = Tipo::Logico;
            s.valor = token;
            break;
        // Objects and arrays keep only their kind; their valor is left as it was, and Le refuses
        // them before it is looked at.
        case ondemand::json_type::object:
            s.tipo = Tipo::Objeto;
            break;
        case ondemand::json_type::array:
            s.tipo = Tipo::Lista;
            break;
        }
        s.geracao = geracao_;
    }
}

const RegistroJSON::Slot& RegistroJSON::Le(int campo) const {
    const Slot& s = slots_[size_t(campo)];
    // A null passes with an empty valor, so Texto gives "" and Decimal gives whatever
    // TextoParaValor makes of an empty text.
    if (s.geracao != geracao_) Falha(campo, u"não encontrado");
    if (s.tipo == Tipo::Objeto || s.tipo == Tipo::Lista) Falha(campo, u"não pode ser lido como texto");
    return s;
}

void RegistroJSON::Falha(int campo, const char16_t* problema) const {
    throw ErroLeituraJSON(u"Campo \""_qs + Nome(campos_.Nome(campo)) + u"\" "_qs +
                          QString::fromUtf16(problema));
}

std::string_view RegistroJSON::TextoUtf8(int campo) const {
    return Le(campo).valor;
}

QString RegistroJSON::Texto(int campo) const {
    return Nome(Le(campo).valor);
}

int RegistroJSON::Inteiro(int campo) const {
    const Slot& s = slots_[size_t(campo)];
    if (s.geracao != geracao_) Falha(campo, u"não encontrado");
    int v = 0;
    const bool ok = (s.tipo == Tipo::Numero && InteiroExato(s.valor, v)) ||
                    (s.tipo == Tipo::Texto && InteiroExato(SemBrancos(s.valor), v));
    if (!ok) Falha(campo, u"não é um número inteiro");
    return v;
}

Currency RegistroJSON::Decimal(int campo) const {
    return TextoParaValor(Le(campo).valor);
}

void TabelaJSON::Abre(const QByteArray& documento, std::string_view tag) {
    avancar_ = false;
    const size_t tamanho = size_t(documento.size());
    const size_t capacidade = size_t(documento.capacity());
    simdjson_result<ondemand::document> r;
    // simdjson needs SIMDJSON_PADDING readable bytes past the data; when the QByteArray's own
    // capacity provides them the document is read in place, otherwise it is copied once into
    // copia_.
    if (capacidade >= tamanho + simdjson::SIMDJSON_PADDING) {
        r = parser_.iterate(documento.constData(), tamanho, capacidade);
    } else {
        copia_ = padded_string(documento.constData(), tamanho);
        r = parser_.iterate(copia_);
    }
    if (auto erro = std::move(r).get(doc_)) FalhaJSON(erro);
    ondemand::value valor;
    const auto erro = doc_.find_field(tag).get(valor);
    if (erro == NO_SUCH_FIELD) throw ErroLeituraJSON(u"Campo \""_qs + Nome(tag) + u"\" não encontrado"_qs);
    if (erro) FalhaJSON(erro);
    if (valor.get_array().get(lista_))
        throw ErroLeituraJSON(u"Campo \""_qs + Nome(tag) + u"\" não é uma lista"_qs);
    if (auto e = lista_.begin().get(atual_)) FalhaJSON(e);
    if (auto e = lista_.end().get(fim_)) FalhaJSON(e);
}

bool TabelaJSON::Avanca(ondemand::value& valor) {
    // The increment is deferred to the next call, so the element handed out stays the current one
    // while the caller reads it.
    if (avancar_) ++atual_;
    avancar_ = false;
    // A syntax error keeps the iterator open and comes back from the next element.
    if (!(atual_ != fim_)) return false;
    if (auto erro = (*atual_).get(valor)) FalhaJSON(erro);
    avancar_ = true;
    return true;
}

bool TabelaJSON::Proximo(RegistroJSON& registro) {
    ondemand::value valor;
    if (!Avanca(valor)) return false;
    registro.Carrega(valor);
    return true;
}

bool TabelaJSON::Pula() {
    // The iterator skips what was not read of an element when it moves on.
    ondemand::value valor;
    return Avanca(valor);
}
