#include "tools/catalogo/GeradorCatalogo.h"

#include "common/Win1252.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Word lists, written once in Windows-1252 like the server's tables.
std::vector<QByteArray> Lista(const QStringList& textos) {
    std::vector<QByteArray> r;
    for (const QString& t : textos)
        r.push_back(ParaWin1252(t));
    return r;
}

struct Vocabulario {
    std::vector<QByteArray> principios = Lista({u"DIPIRONA SÓDICA"_qs,
                                                u"PARACETAMOL"_qs,
                                                u"IBUPROFENO"_qs,
                                                u"LOSARTANA POTÁSSICA"_qs,
                                                u"ATENOLOL"_qs,
                                                u"HIDROCLOROTIAZIDA"_qs,
                                                u"CLORIDRATO DE METFORMINA"_qs,
                                                u"SINVASTATINA"_qs,
                                                u"OMEPRAZOL"_qs,
                                                u"AMOXICILINA"_qs,
                                                u"AZITROMICINA"_qs,
                                                u"ÁCIDO ACETILSALICÍLICO"_qs,
                                                u"DICLOFENACO SÓDICO"_qs,
                                                u"NIMESULIDA"_qs,
                                                u"LORATADINA"_qs,
                                                u"MALEATO DE DEXCLORFENIRAMINA"_qs,
                                                u"PREDNISOLONA"_qs,
                                                u"BUTILBROMETO DE ESCOPOLAMINA"_qs,
                                                u"CAPTOPRIL"_qs,
                                                u"MALEATO DE ENALAPRIL"_qs,
                                                u"BESILATO DE ANLODIPINO"_qs,
                                                u"LEVOTIROXINA SÓDICA"_qs,
                                                u"SULFATO DE SALBUTAMOL"_qs,
                                                u"BROMOPRIDA"_qs,
                                                u"CLORIDRATO DE ONDANSETRONA"_qs,
                                                u"CETOCONAZOL"_qs,
                                                u"NISTATINA"_qs,
                                                u"PANTOPRAZOL"_qs,
                                                u"ROSUVASTATINA CÁLCICA"_qs,
                                                u"ÁCIDO ASCÓRBICO"_qs,
                                                u"COLECALCIFEROL"_qs,
                                                u"SULFATO FERROSO"_qs,
                                                u"ÁCIDO FÓLICO"_qs,
                                                u"CLONAZEPAM"_qs,
                                                u"ALPRAZOLAM"_qs,
                                                u"CLORIDRATO DE SERTRALINA"_qs,
                                                u"CLORIDRATO DE FLUOXETINA"_qs});
    // The last four are controlled drugs.
    size_t primeiroControlado = principios.size() - 4;
    std::vector<QByteArray> marcas = Lista({u"NEOSALDINA"_qs, u"TYLEMAX"_qs, u"ALIVIUM"_qs, u"PRESSOTEC"_qs,
                                            u"CARDIOLOL"_qs, u"GLIFAGEN"_qs, u"LIPISTAT"_qs, u"GASTROZOL"_qs,
                                            u"AMOXIL-BR"_qs, u"ZITROVAX"_qs, u"ASPIMED"_qs, u"FLOGIRAN"_qs});
    std::vector<QByteArray> doses =
        Lista({u"5MG"_qs, u"10MG"_qs, u"20MG"_qs, u"25MG"_qs, u"50MG"_qs, u"100MG"_qs, u"250MG"_qs,
               u"500MG"_qs, u"750MG"_qs, u"1G"_qs, u"1MG/ML"_qs, u"20MG/ML"_qs});
    std::vector<QByteArray> formas =
        Lista({u"COMPRIMIDO"_qs, u"COM REV"_qs, u"CÁPSULA"_qs, u"SOL ORAL"_qs, u"GOTAS"_qs, u"XAROPE"_qs,
               u"POMADA"_qs, u"CREME"_qs, u"SUSP ORAL"_qs, u"SOL INJ"_qs});
    std::vector<QByteArray> embalagens = Lista(
        {u"C/10"_qs, u"C/20"_qs, u"C/30"_qs, u"C/60"_qs, u"FR 100ML"_qs, u"TB 30G"_qs, u"CX 1 AMP 2ML"_qs});
    std::vector<QByteArray> outros = Lista(
        {u"SHAMPOO ANTICASPA 200ML"_qs, u"CONDICIONADOR HIDRATAÇÃO 200ML"_qs,
         u"SABONETE LÍQUIDO ERVA-DOCE 250ML"_qs, u"FRALDA INFANTIL G C/30"_qs, u"FRALDA GERIÁTRICA M C/8"_qs,
         u"PROTETOR SOLAR FPS 50 120ML"_qs, u"ESCOVA DENTAL MACIA"_qs, u"CREME DENTAL MENTA 90G"_qs,
         u"ABSORVENTE C/ABAS C/8"_qs, u"HIDRATANTE CORPORAL 400ML"_qs, u"ÁLCOOL EM GEL 70% 500ML"_qs,
         u"ESPARADRAPO 10CMX4,5M"_qs, u"SERINGA 3ML S/AGULHA \"LUER\""_qs, u"LENÇO UMEDECIDO C/50"_qs,
         u"TERMÔMETRO DIGITAL"_qs, u"GAZE ESTÉRIL 7,5X7,5 C/10"_qs, u"HASTES FLEXÍVEIS C/75"_qs,
         u"DESODORANTE AEROSOL 150ML"_qs});
    std::vector<QByteArray> fabricantes = Lista({u"EMS"_qs,
                                                 u"MEDLEY"_qs,
                                                 u"EUROFARMA"_qs,
                                                 u"ACHÉ"_qs,
                                                 u"NEO QUÍMICA"_qs,
                                                 u"SANOFI"_qs,
                                                 u"PRATI-DONADUZZI"_qs,
                                                 u"GERMED"_qs,
                                                 u"CIMED"_qs,
                                                 u"TEUTO"_qs,
                                                 u"BIOLAB"_qs,
                                                 u"LIBBS"_qs,
                                                 u"TORRENT"_qs,
                                                 u"NOVARTIS"_qs,
                                                 u"PFIZER"_qs,
                                                 u"BAYER"_qs,
                                                 u"JOHNSON & JOHNSON"_qs,
                                                 u"L'ORÉAL"_qs,
                                                 u"HYPERA"_qs,
                                                 u"UNIÃO QUÍMICA"_qs,
                                                 u"LEGRAND"_qs,
                                                 u"CRISTÁLIA"_qs,
                                                 u"BLAU"_qs,
                                                 u"APSEN"_qs});
    // Lines of the toiletries and supplies makers, so that those names vary as in a real list.
    std::vector<QByteArray> linhasOutros =
        Lista({u"NIVEA"_qs,  u"DOVE"_qs,    u"INTIMUS"_qs,      u"PAMPERS"_qs,   u"COLGATE"_qs,
               u"ORAL-B"_qs, u"SUNDOWN"_qs, u"CLEAR"_qs,        u"PALMOLIVE"_qs, u"JOHNSON'S"_qs,
               u"TENA"_qs,   u"CREMER"_qs,  u"BD"_qs,           u"G-TECH"_qs,    u"HUGGIES"_qs,
               u"ALWAYS"_qs, u"REXONA"_qs,  u"SEMPRE LIVRE"_qs, u"PROTEX"_qs,    u"LA ROCHE-POSAY"_qs,
               u"VULT"_qs,   u"NATURA"_qs,  u"BIGFRAL"_qs,      u"MISSNER"_qs});
    std::vector<QByteArray> gruposOutros =
        Lista({u"PERFUMARIA"_qs, u"HIGIENE PESSOAL"_qs, u"MATERIAL HOSPITALAR"_qs, u"DERMOCOSMÉTICOS"_qs});
    std::vector<QByteArray> categorias =
        Lista({u"GENÉRICO"_qs, u"SIMILAR"_qs, u"REFERÊNCIA"_qs, u"OTC"_qs, u"CONVENIÊNCIA"_qs});
};

const Vocabulario& Palavras() {
    static const Vocabulario v;
    return v;
}

uint64_t Mistura(uint64_t x) { // splitmix64
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Sorteio {
  public:
    explicit Sorteio(uint64_t semente) : s_(semente) {}
    uint64_t Proximo() { return s_ = Mistura(s_); }
    int Ate(int n) { return int(Proximo() % uint64_t(n)); } // 0 .. n-1
    int Entre(int a, int b) { return a + Ate(b - a + 1); }  // a .. b
    bool Chance(int porCento) { return Ate(100) < porCento; }
    template <class T> const T& Um(const std::vector<T>& v) { return v[size_t(Ate(int(v.size())))]; }

  private:
    uint64_t s_;
};

uint64_t Chave(uint64_t semente, int indice, int rodada, uint64_t uso) {
    return Mistura(semente ^
                   Mistura(uint64_t(indice) * 0x100000001B3ull + uint64_t(rodada) * 0x9E37ull + uso));
}

// Writes one record; the server's member order, not the order the client reads them in.
class Escritor {
  public:
    explicit Escritor(std::string& s) : s_(s) {}
    void Abre() {
        s_ += '{';
        primeiro_ = true;
    }
    void Fecha() { s_ += '}'; }
    void Texto(const char* nome, std::string_view valor) {
        Nome(nome);
        s_ += '"';
        for (char c : valor) {
            if (c == '"' || c == '\\') s_ += '\\';
            s_ += c;
        }
        s_ += '"';
    }
    void Texto(const char* nome, const char* valor) { Texto(nome, std::string_view(valor)); }
    void Texto(const char* nome, const std::string& valor) { Texto(nome, std::string_view(valor)); }
    void Texto(const char* nome, const QByteArray& valor) {
        Texto(nome, std::string_view(valor.constData(), size_t(valor.size())));
    }
    void Nulo(const char* nome) {
        Nome(nome);
        s_ += "null";
    }
    // A number, as a JSON number or, the way most servers send columns, as a string.
    void Numero(const char* nome, std::string_view valor, bool comoTexto) {
        if (comoTexto) return Texto(nome, valor);
        Nome(nome);
        s_ += valor;
    }

  private:
    void Nome(const char* nome) {
        if (!primeiro_) s_ += ',';
        primeiro_ = false;
        s_ += '"';
        s_ += nome;
        s_ += "\":";
    }
    std::string& s_;
    bool primeiro_ = true;
};

// Cents as "12.50"; as a JSON number the trailing zeros go ("12.5"), as PHP writes floats.
std::string Dinheiro(int64_t centavos, bool numero) {
    std::string r = std::to_string(centavos / 100) + '.';
    const int c = int(centavos % 100);
    r += char('0' + c / 10);
    r += char('0' + c % 10);
    if (numero) {
        while (r.back() == '0')
            r.pop_back();
        if (r.back() == '.') r.pop_back();
    }
    return r;
}

std::string Data(const QDate& d, const char* formato) {
    return d.toString(QString::fromLatin1(formato)).toStdString();
}

std::string Ean13(Sorteio& s) {
    std::string d = "789";
    for (int i = 0; i < 9; ++i)
        d += char('0' + s.Ate(10));
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (d[size_t(i)] - '0') * (i % 2 ? 3 : 1);
    d += char('0' + (10 - soma % 10) % 10);
    return d;
}

struct Situacao {
    const char* codigo;
    int peso;
};
// Tax situation codes as a distributor in the South sends them: the origin digit in front of
// the CST when it is not 0, always in front of a CSOSN (without it "102" would read as CST 02).
constexpr Situacao Situacoes[] = {{"0", 12},   {"10", 15},  {"60", 25},  {"110", 5}, {"160", 6},
                                  {"20", 5},   {"40", 4},   {"41", 4},   {"30", 2},  {"70", 2},
                                  {"1201", 3}, {"1102", 7}, {"1500", 5}, {"260", 5}};

const char* SorteiaSituacao(Sorteio& s) {
    int total = 0;
    for (const auto& x : Situacoes)
        total += x.peso;
    int n = s.Ate(total);
    for (const auto& x : Situacoes) {
        if (n < x.peso) return x.codigo;
        n -= x.peso;
    }
    return "0";
}

std::string Percentual(int centesimos, bool numero) {
    return Dinheiro(centesimos, numero);
}

void EscreveProduto(std::string& saida, const OpcoesCatalogo& o, int indice, int cod, bool alterado,
                    const QDate& alteracao, ResumoCatalogo* resumo) {
    const Vocabulario& w = Palavras();
    Sorteio s(Chave(o.Semente, indice, 0, 1));
    Sorteio mudanca(Chave(o.Semente, indice, o.Rodada, 2));
    const bool numeros = s.Chance(30); // this record's numbers as JSON numbers
    const bool medicamento = s.Chance(70);

    QByteArray nome, principio, grupo, categoria, und, ref;
    const QByteArray& fabricante = s.Um(w.fabricantes);
    int codGrupo, codCategoria;
    bool controlado = false;
    if (medicamento) {
        const size_t p = size_t(s.Ate(int(w.principios.size())));
        principio = w.principios[p];
        controlado = p >= w.primeiroControlado;
        codCategoria = 1 + s.Ate(4);
        const QByteArray base = codCategoria == 1 ? principio : s.Um(w.marcas);
        nome = base + ' ' + s.Um(w.doses) + ' ' + s.Um(w.formas) + ' ' + s.Um(w.embalagens);
        grupo = "MEDICAMENTOS";
        codGrupo = 1;
        und = s.Chance(60) ? "CX" : "FR";
        ref = QByteArray("1.") + QByteArray::number(s.Entre(1000, 9999)) + '.' +
              QByteArray::number(s.Entre(1000, 9999)) + '.' + QByteArray::number(s.Entre(100, 999)) + '-' +
              QByteArray::number(s.Ate(10));
    } else {
        // Its own draw: the record's other values stay what they were.
        Sorteio linha(Chave(o.Semente, indice, 0, 3));
        nome = linha.Um(w.linhasOutros) + ' ' + s.Um(w.outros);
        codGrupo = 2 + s.Ate(int(w.gruposOutros.size()));
        grupo = w.gruposOutros[size_t(codGrupo - 2)];
        codCategoria = 5;
        und = s.Chance(50) ? "UN" : "PCT";
    }
    categoria = w.categorias[size_t(codCategoria - 1)];

    // Prices in cents, log-spread from R$ 2 to R$ 600; a new round moves some of them.
    int64_t fab = int64_t(200 * std::pow(300.0, double(s.Ate(10000)) / 10000.0));
    if (alterado) fab = fab * (100 + mudanca.Entre(-5, 12)) / 100;
    const int64_t pmc = fab * (130 + s.Ate(11)) / 100;
    const int64_t precoV = fab * (85 + s.Ate(16)) / 100;
    std::string desconto = "0";
    const int tipoDesconto = s.Ate(100);
    if (tipoDesconto >= 60 && tipoDesconto < 88)
        desconto = std::to_string(s.Entre(3, 30));
    else if (tipoDesconto >= 88)
        desconto = Percentual(s.Entre(150, 2500), numeros);
    int estoque = s.Chance(15) ? 0 : s.Entre(1, 500);
    if (alterado) estoque = mudanca.Chance(20) ? 0 : mudanca.Entre(1, 500);
    const int minimo = s.Chance(50) ? 0 : s.Entre(1, 40);
    static constexpr const char* Maximos[] = {"6", "12", "24", "50"};
    static constexpr int Internas[] = {1700, 1800, 1200};
    static constexpr int Externas[] = {1200, 700, 400, 1700};
    static constexpr int Margens[] = {0, 3050, 3824, 4120};
    const char* qntMax = s.Chance(80) ? "0" : Maximos[s.Ate(4)];
    const char* sitTrib = SorteiaSituacao(s);
    const int aliqInterna = Internas[s.Ate(3)];
    const int aliqExterna = Externas[s.Ate(4)];
    const int mva = Margens[s.Ate(4)];
    const bool reduzido = s.Chance(10);
    const bool popular = medicamento && s.Chance(5);

    Escritor e(saida);
    e.Abre();
    e.Numero("COD", std::to_string(cod), !numeros);
    e.Texto("CODBARRA", Ean13(s));
    e.Texto("NOME", nome);
    e.Texto("FABRICANTE", fabricante);
    e.Texto("PRINCATIVO", principio);
    e.Texto("GRUPO", grupo);
    e.Numero("CODGRUPO", std::to_string(codGrupo), !numeros);
    e.Texto("CATEGORIA", categoria);
    e.Numero("CODCATEGORIA", std::to_string(codCategoria), !numeros);
    e.Texto("UND", und);
    e.Texto("PRODREF", ref);
    e.Texto("CONTROLADO", controlado ? "S" : "N");
    e.Texto("MEDICAMENTO", medicamento ? "S" : "N");
    e.Numero("PRECOFAB", Dinheiro(fab, numeros), !numeros);
    e.Numero("PMC", Dinheiro(pmc, numeros), !numeros);
    e.Numero("PMC_CAD", Dinheiro(pmc, numeros), !numeros);
    e.Numero("PMC_REDUZIDO", Dinheiro(reduzido ? pmc * 80 / 100 : 0, numeros), !numeros);
    e.Numero("PRECO_FPOPULAR", Dinheiro(popular ? pmc * 90 / 100 : 0, numeros), !numeros);
    e.Numero("PRECOV", Dinheiro(precoV, numeros), !numeros);
    e.Numero("DESCONTO_FINAL", desconto, !numeros);
    e.Numero("ESTOQUE", std::to_string(estoque), !numeros);
    e.Numero("ESTOQUE_MIN_ZUNA", std::to_string(minimo), !numeros);
    e.Numero("QNTMAX", qntMax, !numeros);
    e.Numero("SITTRIB", sitTrib, !numeros);
    e.Texto("UF", "SC");
    e.Numero("ALIQ_ICMS_INTERNA", Percentual(aliqInterna, numeros), !numeros);
    e.Numero("ALIQ_ICMS_EXTERNA", Percentual(aliqExterna, numeros), !numeros);
    e.Numero("BASE_ICMS", Percentual(s.Chance(80) ? 10000 : 6000, numeros), !numeros);
    e.Numero("MVA", Percentual(mva, numeros), !numeros);
    e.Numero("BASE_MVA_SIMPLES", Percentual(s.Chance(70) ? 10000 : 7000, numeros), !numeros);
    e.Numero("REDUCAO", Percentual(s.Chance(85) ? 0 : 1000, numeros), !numeros);
    e.Numero("ALIQ_MVA_AJUSTADA", Percentual(s.Chance(70) ? 0 : 1800, numeros), !numeros);
    const int promo = s.Ate(100);
    if (promo < 15)
        e.Texto("VENCIMENTO_PROMOCAO", Data(o.Hoje.addDays(s.Entre(0, 30)), "dd/MM/yyyy"));
    else if (promo < 20)
        e.Texto("VENCIMENTO_PROMOCAO", Data(o.Hoje.addDays(-s.Entre(1, 90)), "dd/MM/yyyy"));
    else
        e.Texto("VENCIMENTO_PROMOCAO", "");
    e.Texto("EMPROMOCAO", s.Chance(10) ? "S" : "N");
    e.Texto("DTFOTO", s.Chance(60) ? Data(o.Hoje.addDays(-s.Entre(1, 700)), "yyyy-MM-dd") +
                                         " 10:" + std::to_string(s.Entre(10, 59)) + ":00"
                                   : std::string("0000-00-00 00:00:00"));
    e.Numero("CODLISTAPR", "1", !numeros);
    const bool porQuantidade = s.Chance(20);
    e.Numero("QUANTIDADE_DESCONTO1", porQuantidade ? "6" : "0", !numeros);
    e.Numero("DESCONTO_QUANTIDADE1", Percentual(porQuantidade ? 250 : 0, numeros), !numeros);
    e.Numero("QUANTIDADE_DESCONTO2", porQuantidade ? "12" : "0", !numeros);
    e.Numero("DESCONTO_QUANTIDADE2", Percentual(porQuantidade ? 500 : 0, numeros), !numeros);
    e.Numero("QUANTIDADE_DESCONTO3", porQuantidade ? "24" : "0", !numeros);
    e.Numero("DESCONTO_QUANTIDADE3", Percentual(porQuantidade ? 750 : 0, numeros), !numeros);
    e.Texto("VENCIMENTO_QUANTIDADE",
            porQuantidade ? Data(o.Hoje.addDays(s.Entre(10, 60)), "yyyy-MM-dd") : std::string("0000-00-00"));
    e.Texto("PERMITE_DESCONTO_FPG", s.Chance(50) ? "S" : "N");
    const int exporta = s.Ate(100);
    if (exporta < 1)
        e.Nulo("EXPORTA_ZUNA");
    else
        e.Texto("EXPORTA_ZUNA", exporta < 3 ? "N" : "S");
    e.Texto("DTALTERACAO", Data(alteracao, "yyyy-MM-dd") + " 08:00:00");
    e.Fecha();
    if (resumo) {
        resumo->Codigos << cod;
        if (exporta >= 1 && exporta < 3) ++resumo->NaoExportados;
    }
}

} // namespace

QByteArray GeraCatalogo(const OpcoesCatalogo& o, ResumoCatalogo* resumo) {
    if (resumo) *resumo = {};
    std::string saida;
    saida.reserve(size_t(o.Quantidade) * (o.AlteradosDesde.isNull() ? 720 : 100) + 2);
    saida += '[';
    bool primeiro = true;
    for (int i = 0; i < o.Quantidade; ++i) {
        Sorteio s(Chave(o.Semente, i, 0, 3));
        QDate alteracao = o.Hoje.addDays(-s.Ate(120));
        bool alterado = false;
        for (int r = 1; r <= o.Rodada; ++r) {
            Sorteio rodada(Chave(o.Semente, i, r, 4));
            if (rodada.Chance(10)) {
                alterado = true;
                alteracao = o.Hoje;
            }
        }
        if (o.Rodada > 0 && Sorteio(Chave(o.Semente, i, o.Rodada, 5)).Chance(1)) continue;
        if (!o.AlteradosDesde.isNull() && alteracao < o.AlteradosDesde) continue;
        if (!primeiro) saida += ',';
        primeiro = false;
        EscreveProduto(saida, o, i, o.PrimeiroCodigo + i, alterado, alteracao, resumo);
    }
    saida += ']';
    return QByteArray(saida.data(), qsizetype(saida.size()));
}
