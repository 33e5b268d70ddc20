/*
 * Builds a made-up distributor catalogue as one JSON array of Windows-1252 bytes, fully determined
 * by the options. GeraCatalogo walks product positions and uses seeded draws to decide, for each
 * one, whether some round changed it, whether the current round drops it and whether the date
 * filter leaves it out. It hands the survivors to EscreveProduto. EscreveProduto draws every field
 * from Sorteio streams keyed by seed, position and purpose, takes words from the shared
 * Vocabulario built once by Palavras, and emits the record through Escritor in a fixed member
 * order. Draws are consumed in sequence, so reordering or adding a draw in EscreveProduto changes
 * every later field of every product.
 */
#include "tools/catalogo/GeradorCatalogo.h"

#include "common/Win1252.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Word lists, written once in Windows-1252 like the server's tables.
std::vector<QByteArray> Lista(const QStringList& textos) {
    std::vector<QByteArray> r;
    for (const QString& t : textos)
        r.push_back(ParaWin1252(t));
    return r;
}

// A medicine as a real catalogue lists it: its active ingredient, the strengths and forms it is
// sold in, and the brands (each of one maker) besides the generic. Written as
// "INGREDIENT|presentation;presentation|BRAND:maker;BRAND:maker" to keep the table readable.
// Every maker and brand is invented.
struct Farmaco {
    QByteArray principio;
    // Each entry is one presentation string; EscreveProduto later reads the unit from its " FR "
    // or " TB " marker.
    std::vector<QByteArray> apresentacoes;
    std::vector<std::pair<QByteArray, size_t>> marcas; // name, index in `fabricantes`
};

// A line of toiletries or supplies: its maker, its group and the products it has.
struct Linha {
    QByteArray nome;
    // Index into Vocabulario::fabricantes; the lines use the toiletries and supplies makers at
    // indices 10 to 13.
    size_t fabricante;
    int grupo; // index in `gruposOutros`
    std::vector<QByteArray> produtos;
};

// Expects all three '|' parts. A brand whose text after ':' is missing or not numeric gets maker
// index 0 from toULongLong. Example: "DIPIRAN:1" becomes the pair ("DIPIRAN", 1).
Farmaco LeFarmaco(const QString& linha) {
    const QStringList partes = linha.split(u'|');
    Farmaco f{ParaWin1252(partes[0]), Lista(partes[1].split(u';')), {}};
    for (const QString& marca : partes[2].split(u';'))
        f.marcas.emplace_back(ParaWin1252(marca.section(u':', 0, 0)), marca.section(u':', 1).toULongLong());
    return f;
}

// Tables the generator draws from. Linha::fabricante, the Farmaco brand indices and
// fabricantesMedicamentos all count positions in fabricantes, so inserting a maker in the middle
// shifts what they point at.
struct Vocabulario {
    std::vector<QByteArray> fabricantes =
        Lista({u"VALORIS FARMA"_qs, u"LABORATÓRIO SERRA AZUL"_qs, u"NORTEVIDA"_qs, u"QUIMIRAMA"_qs,
               u"FARMOVEL"_qs, u"BRISALAB"_qs, u"TAURENA FARMACÊUTICA"_qs, u"CORALFARMA"_qs,
               u"IPÊ FARMACÊUTICA"_qs, u"ARAUCÁRIA LAB"_qs,
               // The toiletries and supplies makers.
               u"ONDINA COSMÉTICOS"_qs, u"BRISA DO SUL"_qs, u"PLUMÉA DERMO"_qs, u"SUPRIMED SUL"_qs});
    // The first ones make medicines; any of them makes generics.
    int fabricantesMedicamentos = 10;
    // Parsed once when the Vocabulario is built; LeFarmaco converts each UTF-16 literal to
    // Windows-1252. Controlled drugs must stay at the end, because primeiroControlado counts back
    // four from the size.
    std::vector<Farmaco> farmacos = [] {
        std::vector<Farmaco> r;
        for (const char16_t* linha :
             {u"DIPIRONA SÓDICA|500MG COMPRIMIDO C/10;1G COMPRIMIDO C/10;500MG/ML GOTAS FR 20ML;"
              u"500MG/ML SOL INJ CX 5 AMP 2ML|DIPIRAN:1;ALGIPRON:6",
              u"PARACETAMOL|500MG COMPRIMIDO C/20;750MG COMPRIMIDO C/20;200MG/ML GOTAS FR 15ML|"
              u"TERMOLIV:3;PARAFEB:7",
              u"IBUPROFENO|200MG CÁPSULA C/10;400MG CÁPSULA C/10;600MG COM REV C/20;50MG/ML GOTAS FR 30ML|"
              u"IBUDORE:0;FEBRALIN:8",
              u"LOSARTANA POTÁSSICA|50MG COM REV C/30;100MG COM REV C/30|LOSARTEC:2;PRESSOVAL:9",
              u"ATENOLOL|25MG COMPRIMIDO C/30;50MG COMPRIMIDO C/30;100MG COMPRIMIDO C/30|CARDIONOL:4",
              u"HIDROCLOROTIAZIDA|25MG COMPRIMIDO C/30;50MG COMPRIMIDO C/20|DIURETIN:5",
              u"CLORIDRATO DE METFORMINA|500MG COM REV C/30;850MG COM REV C/30;1G COM REV C/30|"
              u"GLICOVAL:1;METFORAL:7",
              u"SINVASTATINA|10MG COM REV C/30;20MG COM REV C/30;40MG COM REV C/30|LIPOSTAN:3",
              u"OMEPRAZOL|20MG CÁPSULA C/28;40MG CÁPSULA C/28|GASTRIVEL:6;OMEPRIX:0",
              u"AMOXICILINA|500MG CÁPSULA C/21;875MG COM REV C/14;250MG/5ML SUSP ORAL FR 150ML;"
              u"50MG/ML SUSP ORAL FR 100ML|AMOXIVER:0;BACTEROXIL:8",
              u"AZITROMICINA|500MG COM REV C/3;40MG/ML SUSP ORAL FR 15ML|AZIVELT:2;ZITROLAB:9",
              u"ÁCIDO ACETILSALICÍLICO|100MG COMPRIMIDO C/30;500MG COMPRIMIDO C/20|CARDIOSAL:4;SALIVEX:5",
              u"DICLOFENACO SÓDICO|50MG COM REV C/20;10MG/G GEL TB 60G;75MG/3ML SOL INJ CX 5 AMP|"
              u"DICLOFLAM:1",
              u"NIMESULIDA|100MG COMPRIMIDO C/12;50MG/ML GOTAS FR 15ML|NIMEDOL:6",
              u"LORATADINA|10MG COMPRIMIDO C/12;1MG/ML XAROPE FR 100ML|ALERGITAL:3;LORANIL:7",
              u"MALEATO DE DEXCLORFENIRAMINA|2MG COMPRIMIDO C/20;0,4MG/ML XAROPE FR 120ML;"
              u"10MG/G CREME TB 30G|DEXALERG:4",
              u"PREDNISOLONA|5MG COMPRIMIDO C/20;20MG COMPRIMIDO C/10;3MG/ML SOL ORAL FR 60ML|PREDNIVAL:2",
              u"BUTILBROMETO DE ESCOPOLAMINA|10MG COM REV C/20;10MG/ML GOTAS FR 20ML|ESPASMOVIL:8",
              u"CAPTOPRIL|25MG COMPRIMIDO C/30;50MG COMPRIMIDO C/30|CAPTORAL:5",
              u"MALEATO DE ENALAPRIL|10MG COMPRIMIDO C/30;20MG COMPRIMIDO C/30|ENALATEC:9",
              u"BESILATO DE ANLODIPINO|5MG COMPRIMIDO C/30;10MG COMPRIMIDO C/30|ANLOVASC:0",
              u"LEVOTIROXINA SÓDICA|25MCG COMPRIMIDO C/30;50MCG COMPRIMIDO C/30;100MCG COMPRIMIDO C/30|"
              u"TIROVAL:1",
              u"SULFATO DE SALBUTAMOL|100MCG AEROSSOL FR 200 DOSES;2MG/5ML XAROPE FR 120ML|BRONCOLIV:3",
              u"BROMOPRIDA|10MG CÁPSULA C/20;4MG/ML GOTAS FR 20ML|DIGESPRID:6",
              u"CLORIDRATO DE ONDANSETRONA|4MG COMPRIMIDO C/10;8MG COMPRIMIDO C/10|NAUSEVAL:7",
              u"CETOCONAZOL|200MG COMPRIMIDO C/10;20MG/G CREME TB 30G;20MG/G SHAMPOO FR 100ML|MICOTERM:4",
              u"NISTATINA|100.000UI/ML SUSP ORAL FR 50ML;25.000UI/G CREME VAG TB 60G|NISTAVEL:2",
              u"PANTOPRAZOL|20MG COM REV C/28;40MG COM REV C/28|PANTOVAL:5",
              u"ROSUVASTATINA CÁLCICA|10MG COM REV C/30;20MG COM REV C/30|ROSULIP:9",
              u"ÁCIDO ASCÓRBICO|500MG COMPRIMIDO EFERV C/10;1G COMPRIMIDO EFERV C/10;"
              u"200MG/ML GOTAS FR 20ML|VITACÍTRICO:8",
              u"COLECALCIFEROL|1.000UI CÁPSULA C/30;7.000UI COMPRIMIDO C/4;200UI/GOTA GOTAS FR 10ML|"
              u"SOLDEVIT:0",
              u"SULFATO FERROSO|40MG COMPRIMIDO C/30;25MG/ML GOTAS FR 30ML|FERROVAL:1",
              u"ÁCIDO FÓLICO|5MG COMPRIMIDO C/20;0,2MG/ML SOL ORAL FR 30ML|FOLIVAL:3",
              u"CLONAZEPAM|0,5MG COMPRIMIDO C/30;2MG COMPRIMIDO C/30;2,5MG/ML GOTAS FR 20ML|CLONAVEL:6",
              u"ALPRAZOLAM|0,5MG COMPRIMIDO C/30;1MG COMPRIMIDO C/30|ALPRAVAL:2",
              u"CLORIDRATO DE SERTRALINA|50MG COM REV C/30;100MG COM REV C/30|SERTRAVIVA:7",
              u"CLORIDRATO DE FLUOXETINA|20MG CÁPSULA C/30;20MG/ML GOTAS FR 20ML|FLUOXIVAL:4"})
            r.push_back(LeFarmaco(QString::fromUtf16(linha)));
        return r;
    }();
    // The last four are controlled drugs.
    size_t primeiroControlado = farmacos.size() - 4;
    // Linha::grupo indexes this list, and EscreveProduto sends CODGRUPO as 2 + index. So
    // PERFUMARIA is 2 and DERMOCOSMÉTICOS is 5, after MEDICAMENTOS at 1.
    std::vector<QByteArray> gruposOutros =
        Lista({u"PERFUMARIA"_qs, u"HIGIENE PESSOAL"_qs, u"MATERIAL HOSPITALAR"_qs, u"DERMOCOSMÉTICOS"_qs});
    // Each line names its maker by index into fabricantes and its group by index into
    // gruposOutros; a product is drawn only from the chosen line.
    std::vector<Linha> linhasOutros = {
        {"DELICATA", 10, 0,
         Lista({u"SHAMPOO ANTICASPA 200ML"_qs, u"CONDICIONADOR HIDRATAÇÃO 200ML"_qs,
                u"SABONETE LÍQUIDO ERVA-DOCE 250ML"_qs, u"HIDRATANTE CORPORAL 400ML"_qs,
                u"DESODORANTE AEROSOL 150ML"_qs})},
        {"PIMPOLHO", 11, 1,
         Lista({u"FRALDA INFANTIL G C/30"_qs, u"FRALDA INFANTIL M C/34"_qs, u"LENÇO UMEDECIDO C/50"_qs,
                u"HASTES FLEXÍVEIS C/75"_qs})},
        {ParaWin1252(u"CONFORTO SÊNIOR"_qs), 11, 1,
         Lista({u"FRALDA GERIÁTRICA M C/8"_qs, u"FRALDA GERIÁTRICA G C/7"_qs,
                u"ABSORVENTE GERIÁTRICO C/20"_qs})},
        {"SORRISO FORTE", 10, 1,
         Lista({u"ESCOVA DENTAL MACIA"_qs, u"CREME DENTAL MENTA 90G"_qs, u"FIO DENTAL 50M"_qs})},
        {"FLORESCER", 12, 1, Lista({u"ABSORVENTE C/ABAS C/8"_qs, u"PROTETOR DIÁRIO C/40"_qs})},
        {"SOLARIS", 12, 3,
         Lista({u"PROTETOR SOLAR FPS 50 120ML"_qs, u"PROTETOR SOLAR FACIAL FPS 60 50G"_qs,
                u"HIDRATANTE FACIAL 50G"_qs})},
        {"CIRUMAX", 13, 2,
         Lista({u"ESPARADRAPO 10CMX4,5M"_qs, u"SERINGA 3ML S/AGULHA \"LUER\""_qs,
                u"GAZE ESTÉRIL 7,5X7,5 C/10"_qs, u"TERMÔMETRO DIGITAL"_qs, u"ÁLCOOL EM GEL 70% 500ML"_qs})},
    };
    // Indexed by CODCATEGORIA - 1: medicines get 1 to 4, with GENÉRICO as 1, and every other
    // product gets 5, CONVENIÊNCIA.
    std::vector<QByteArray> categorias =
        Lista({u"GENÉRICO"_qs, u"SIMILAR"_qs, u"REFERÊNCIA"_qs, u"OTC"_qs, u"CONVENIÊNCIA"_qs});
};

// A function-local static, so C++ builds it once on the first call, even across threads, and every
// later call shares it.
const Vocabulario& Palavras() {
    static const Vocabulario v;
    return v;
}

// Small changes in x give unrelated outputs, so neighbouring keys still yield independent streams.
uint64_t Mistura(uint64_t x) { // splitmix64
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Deterministic draw stream: each Proximo replaces the state with its mix, so the same seed always
// yields the same sequence.
class Sorteio {
  public:
    explicit Sorteio(uint64_t semente) : s_(semente) {}
    uint64_t Proximo() { return s_ = Mistura(s_); }
    // n must be positive.
    int Ate(int n) { return int(Proximo() % uint64_t(n)); } // 0 .. n-1
    int Entre(int a, int b) { return a + Ate(b - a + 1); }  // a .. b
    // True for 30 of the 100 possible values of Ate(100) when porCento is 30, so about 30% of
    // calls.
    bool Chance(int porCento) { return Ate(100) < porCento; }
    // Picks an element by a drawn index; v must not be empty.
    template <class T> const T& Um(const std::vector<T>& v) { return v[size_t(Ate(int(v.size())))]; }

  private:
    uint64_t s_;
};

// Derives a stream seed per product, round and purpose (uso): 1 for a record's lasting values, 2
// for its changes in a round, 3 for the line choice and the original change date, 4 for each
// round's change test and 5 for the drop test. Separate purposes let one stream gain a draw
// without disturbing the others.
uint64_t Chave(uint64_t semente, int indice, int rodada, uint64_t uso) {
    return Mistura(semente ^
                   Mistura(uint64_t(indice) * 0x100000001B3ull + uint64_t(rodada) * 0x9E37ull + uso));
}

// Writes one record; the server's member order, not the order the client reads them in.
class Escritor {
  public:
    // Appends to the caller's string, which must outlive the writer.
    explicit Escritor(std::string& s) : s_(s) {}
    // Resets the comma state so the first member of each record gets no leading comma.
    void Abre() {
        s_ += '{';
        primeiro_ = true;
    }
    void Fecha() { s_ += '}'; }
    // Escapes only '"' and '\\'; all other bytes, including Windows-1252 ones above 127, are
    // copied as they are.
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
        // As text, the same digits are quoted. EscreveProduto always passes !numeros, so one
        // record uses a single style for all its numbers.
        if (comoTexto) return Texto(nome, valor);
        Nome(nome);
        s_ += valor;
    }

  private:
    // Puts a comma before every member except the first after Abre, then writes the name
    // unescaped.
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
    // Splits into whole units and two cent digits; for example, 1250 gives "12." plus '5' and '0',
    // so "12.50".
    std::string r = std::to_string(centavos / 100) + '.';
    const int c = int(centavos % 100);
    r += char('0' + c / 10);
    r += char('0' + c % 10);
    // Drops trailing zeros and then a bare dot: "12.50" becomes "12.5" and "12.00" becomes "12".
    // "100.00" stops at the dot, so it becomes "100".
    if (numero) {
        while (r.back() == '0')
            r.pop_back();
        if (r.back() == '.') r.pop_back();
    }
    return r;
}

// formato is a Qt date pattern such as "dd/MM/yyyy"; the resulting QString is converted to a
// std::string.
std::string Data(const QDate& d, const char* formato) {
    return d.toString(QString::fromLatin1(formato)).toStdString();
}

// Thirteen digits: the prefix 789, nine drawn digits, then the EAN-13 check digit.
std::string Ean13(Sorteio& s) {
    std::string d = "789";
    for (int i = 0; i < 9; ++i)
        d += char('0' + s.Ate(10));
    int soma = 0;
    // Over the first twelve digits, weights alternate 1 and 3 starting from the left.
    for (int i = 0; i < 12; ++i)
        soma += (d[size_t(i)] - '0') * (i % 2 ? 3 : 1);
    // The check digit brings the weighted sum to a multiple of ten: a sum of 57 gives 3, and a sum
    // of 60 gives 0 because of the outer % 10.
    d += char('0' + (10 - soma % 10) % 10);
    return d;
}

// One tax code and its relative weight, used by SorteiaSituacao.
struct Situacao {
    const char* codigo;
    int peso;
};
// Tax situation codes as a distributor in the South sends them: the origin digit in front of
// the CST when it is not 0, always in front of a CSOSN (without it "102" would read as CST 02).
constexpr Situacao Situacoes[] = {{"0", 12},   {"10", 15},  {"60", 25},  {"110", 5}, {"160", 6},
                                  {"20", 5},   {"40", 4},   {"41", 4},   {"30", 2},  {"70", 2},
                                  {"1201", 3}, {"1102", 7}, {"1500", 5}, {"260", 5}};

// Weighted pick. The weights sum to 100, so n runs from 0 to 99 and walks down the table. For
// example, n = 30 passes "0" (12) and "10" (15), leaving 3, which is below 25, so the result is
// "60".
const char* SorteiaSituacao(Sorteio& s) {
    int total = 0;
    for (const auto& x : Situacoes)
        total += x.peso;
    int n = s.Ate(total);
    for (const auto& x : Situacoes) {
        if (n < x.peso) return x.codigo;
        n -= x.peso;
    }
    // Only reachable if the loop falls through, which n < total rules out.
    return "0";
}

// Rates in hundredths of a percent share the money format: 1700 gives "17.00" as text or 17 as a
// number.
std::string Percentual(int centesimos, bool numero) {
    return Dinheiro(centesimos, numero);
}

// Writes product indice as one JSON object appended to saida. s is keyed with round 0, so it fixes
// the record's values for every round; mudanca is keyed with the current round and moves price and
// stock only when alterado is set. cod is the code sent, and alteracao is the DTALTERACAO date.
void EscreveProduto(std::string& saida, const OpcoesCatalogo& o, int indice, int cod, bool alterado,
                    const QDate& alteracao, ResumoCatalogo* resumo) {
    const Vocabulario& w = Palavras();
    Sorteio s(Chave(o.Semente, indice, 0, 1));
    Sorteio mudanca(Chave(o.Semente, indice, o.Rodada, 2));
    const bool numeros = s.Chance(30); // this record's numbers as JSON numbers
    // About seven records in ten are medicines; the rest come from linhasOutros.
    const bool medicamento = s.Chance(70);

    QByteArray nome, principio, grupo, categoria, und, ref, fabricante;
    int codGrupo, codCategoria;
    bool controlado = false;
    if (medicamento) {
        // Positions at or after primeiroControlado are the controlled drugs, so CONTROLADO depends
        // only on this index.
        const size_t p = size_t(s.Ate(int(w.farmacos.size())));
        const Farmaco& farmaco = w.farmacos[p];
        principio = farmaco.principio;
        controlado = p >= w.primeiroControlado;
        // From 1 to 4; only 1, the generic, is named after the ingredient, while 2 to 4 all take a
        // brand below.
        codCategoria = 1 + s.Ate(4);
        const QByteArray& apresentacao = s.Um(farmaco.apresentacoes);
        // A generic is named after its ingredient and made by anyone; a brand by its own maker.
        if (codCategoria == 1) {
            nome = principio + ' ' + apresentacao;
            fabricante = w.fabricantes[size_t(s.Ate(w.fabricantesMedicamentos))];
        } else {
            const auto& marca = s.Um(farmaco.marcas);
            nome = marca.first + ' ' + apresentacao;
            fabricante = w.fabricantes[marca.second];
        }
        grupo = "MEDICAMENTOS";
        codGrupo = 1;
        // The unit comes from the presentation text: "500MG/ML GOTAS FR 20ML" gives FR, "10MG/G
        // GEL TB 60G" gives TB, and tablets and capsules fall through to CX.
        und = apresentacao.contains(" FR ") ? "FR" : apresentacao.contains(" TB ") ? "TB" : "CX";
        // A reference of the form 1.NNNN.NNNN.NNN-N, built from four draws of s.
        ref = QByteArray("1.") + QByteArray::number(s.Entre(1000, 9999)) + '.' +
              QByteArray::number(s.Entre(1000, 9999)) + '.' + QByteArray::number(s.Entre(100, 999)) + '-' +
              QByteArray::number(s.Ate(10));
    } else {
        // Its own draw: the record's other values stay what they were.
        Sorteio sorteioLinha(Chave(o.Semente, indice, 0, 3));
        const Linha& linha = sorteioLinha.Um(w.linhasOutros);
        // Picking the product takes exactly one draw from s whatever the line is, so the later
        // fields keep their places in the sequence.
        nome = linha.nome + ' ' + s.Um(linha.produtos);
        fabricante = w.fabricantes[linha.fabricante];
        codGrupo = 2 + linha.grupo;
        grupo = w.gruposOutros[size_t(linha.grupo)];
        codCategoria = 5;
        und = s.Chance(50) ? "UN" : "PCT";
    }
    categoria = w.categorias[size_t(codCategoria - 1)];

    // Prices in cents, log-spread from R$ 2 to R$ 600; a new round moves some of them.
    int64_t fab = int64_t(200 * std::pow(300.0, double(s.Ate(10000)) / 10000.0));
    // Above, a draw of 5000 gives 200 * 300^0.5, about 3464 cents. A change then scales fab by -5%
    // to +12%; for example, +10 gives 3464 * 110 / 100 = 3810 after integer division.
    if (alterado) fab = fab * (100 + mudanca.Entre(-5, 12)) / 100;
    // PMC is 130% to 140% of fab and PRECOV is 85% to 100%. Both are computed from the possibly
    // changed fab, so they move with it.
    const int64_t pmc = fab * (130 + s.Ate(11)) / 100;
    const int64_t precoV = fab * (85 + s.Ate(16)) / 100;
    std::string desconto = "0";
    // Values 0 to 59 give no discount ("0"); 60 to 87 give a whole number from 3 to 30; 88 to 99
    // give a rate from 1.50 to 25.00 in the record's number style.
    const int tipoDesconto = s.Ate(100);
    if (tipoDesconto >= 60 && tipoDesconto < 88)
        desconto = std::to_string(s.Entre(3, 30));
    else if (tipoDesconto >= 88)
        desconto = Percentual(s.Entre(150, 2500), numeros);
    int estoque = s.Chance(15) ? 0 : s.Entre(1, 500);
    // On a change, stock is redrawn from mudanca. The s draws above were already consumed, so
    // every later s draw stays where it was.
    if (alterado) estoque = mudanca.Chance(20) ? 0 : mudanca.Entre(1, 500);
    const int minimo = s.Chance(50) ? 0 : s.Entre(1, 40);
    static constexpr const char* Maximos[] = {"6", "12", "24", "50"};
    static constexpr int Internas[] = {1700, 1800, 1200};
    static constexpr int Externas[] = {1200, 700, 400, 1700};
    static constexpr int Margens[] = {0, 3050, 3824, 4120};
    // One record in five gets a limit from Maximos; the rest send "0".
    const char* qntMax = s.Chance(80) ? "0" : Maximos[s.Ate(4)];
    const char* sitTrib = SorteiaSituacao(s);
    const int aliqInterna = Internas[s.Ate(3)];
    const int aliqExterna = Externas[s.Ate(4)];
    const int mva = Margens[s.Ate(4)];
    const bool reduzido = s.Chance(10);
    // For non-medicines, short-circuiting skips s.Chance, so their remaining fields are drawn one
    // step earlier in the stream.
    const bool popular = medicamento && s.Chance(5);

    // Members go out in this fixed order, and the EAN and several later fields draw from s while
    // being written, so moving a line changes values, not just their order.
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
    // PMC_CAD repeats PMC.
    e.Numero("PMC_CAD", Dinheiro(pmc, numeros), !numeros);
    // On about one record in ten the reduced price is 80% of PMC; otherwise it is 0.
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
    // Values 0 to 14 give a promotion ending within the next 30 days; 15 to 19 give one that ended
    // 1 to 90 days ago; otherwise the field is an empty string.
    const int promo = s.Ate(100);
    if (promo < 15)
        e.Texto("VENCIMENTO_PROMOCAO", Data(o.Hoje.addDays(s.Entre(0, 30)), "dd/MM/yyyy"));
    else if (promo < 20)
        e.Texto("VENCIMENTO_PROMOCAO", Data(o.Hoje.addDays(-s.Entre(1, 90)), "dd/MM/yyyy"));
    else
        e.Texto("VENCIMENTO_PROMOCAO", "");
    e.Texto("EMPROMOCAO", s.Chance(10) ? "S" : "N");
    // The minute runs from 10 to 59, so it always has two digits; records without a photo send the
    // zero timestamp.
    e.Texto("DTFOTO", s.Chance(60) ? Data(o.Hoje.addDays(-s.Entre(1, 700)), "yyyy-MM-dd") +
                                         " 10:" + std::to_string(s.Entre(10, 59)) + ":00"
                                   : std::string("0000-00-00 00:00:00"));
    e.Numero("CODLISTAPR", "1", !numeros);
    // One record in five gets all three tiers: 6 units at 2.50%, 12 at 5.00% and 24 at 7.50%.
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
    // A value of 0 gives null; 1 and 2 give "N", which is counted in NaoExportados below; 3 to 99
    // give "S".
    const int exporta = s.Ate(100);
    if (exporta < 1)
        e.Nulo("EXPORTA_ZUNA");
    else
        e.Texto("EXPORTA_ZUNA", exporta < 3 ? "N" : "S");
    // The fixed hour follows the date chosen by GeraCatalogo, either the drawn original date or
    // Hoje after a change.
    e.Texto("DTALTERACAO", Data(alteracao, "yyyy-MM-dd") + " 08:00:00");
    e.Fecha();
    if (resumo) {
        // Codes are appended in the order the records are written, so they match the reply.
        resumo->Codigos << cod;
        if (exporta >= 1 && exporta < 3) ++resumo->NaoExportados;
    }
}

} // namespace

// Returns "[]" when Quantidade is zero or when every product is dropped or filtered out.
QByteArray GeraCatalogo(const OpcoesCatalogo& o, ResumoCatalogo* resumo) {
    // Clears any earlier summary so it describes only this reply.
    if (resumo) *resumo = {};
    std::string saida;
    // A capacity guess per position, smaller when a date filter is set and most products are
    // expected to be skipped.
    saida.reserve(size_t(o.Quantidade) * (o.AlteradosDesde.isNull() ? 720 : 100) + 2);
    saida += '[';
    bool primeiro = true;
    for (int i = 0; i < o.Quantidade; ++i) {
        // The original change date, 0 to 119 days before Hoje, is fixed per product whatever the
        // round.
        Sorteio s(Chave(o.Semente, i, 0, 3));
        QDate alteracao = o.Hoje.addDays(-s.Ate(120));
        bool alterado = false;
        // Every round up to the current one gets a 10% test. A hit in any round marks the product
        // changed and dates it Hoje, so in round 3 a product changed only in round 1 still reports
        // Hoje.
        for (int r = 1; r <= o.Rodada; ++r) {
            Sorteio rodada(Chave(o.Semente, i, r, 4));
            if (rodada.Chance(10)) {
                alterado = true;
                alteracao = o.Hoje;
            }
        }
        // Only the current round's 1% test drops a product, so a product left out in one round can
        // return in the next; round 0 drops none.
        if (o.Rodada > 0 && Sorteio(Chave(o.Semente, i, o.Rodada, 5)).Chance(1)) continue;
        // Strictly earlier dates are skipped; a date equal to AlteradosDesde is kept.
        if (!o.AlteradosDesde.isNull() && alteracao < o.AlteradosDesde) continue;
        if (!primeiro) saida += ',';
        primeiro = false;
        // Codes follow positions, so a skipped product leaves a gap: with PrimeiroCodigo 1,
        // position 4 is always code 5.
        EscreveProduto(saida, o, i, o.PrimeiroCodigo + i, alterado, alteracao, resumo);
    }
    saida += ']';
    // Copies the bytes unchanged; the text fields are already Windows-1252.
    return QByteArray(saida.data(), qsizetype(saida.size()));
}
