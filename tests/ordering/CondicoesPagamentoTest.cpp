// The order dialog's rules: which payment conditions are offered, one parcel's value, what the
// confirm button refuses, and the notice by profile.
#include "ordering/CondicoesPagamento.h"
#include "AmbientePedido.h"
#include "tests/common/ImprimeQt.h"
#include <gtest/gtest.h>

namespace {

// Rows as stored in CONDPGTO: code, description, number of parcels, average term. Condition 5 has
// zero parcels and appears in no expected list below.
const std::vector<CondicaoTeste> Condicoes = {
    {1, "A VISTA", 1, 0},  {2, "30 DIAS", 1, 30},     {3, "30/60/90", 3, 60},
    {4, "45 DIAS", 1, 45}, {5, "SEM PARCELAS", 0, 0}, {6, "30/60", 2, 45},
};

// One offer case: the client's maximum average term (0 leaves the term unlimited, as sem_limites
// shows), the minimum parcel value, the products total and the codes expected back.
struct Oferta {
    const char* nome;
    int prazoMedMax;
    const char* valMinPcla;
    const char* totalProdutos;
    std::vector<int> codigos; // in description order
};

void PrintTo(const Oferta& o, std::ostream* os) {
    *os << o.nome;
}

class CondicoesOferecidas : public ::testing::TestWithParam<Oferta> {};

TEST_P(CondicoesOferecidas, FiltraPorPrazoEParcelaMinima) {
    const Oferta& o = GetParam();
    AmbienteBanco a;
    GravaCondicoes(a.dm, Condicoes);
    a.ctx.DadosCli.PrazoMedMax = o.prazoMedMax;
    a.ctx.DadosParametros.ValMinPcla = Currency::FromText(o.valMinPcla);
    std::vector<int> codigos;
    // CarregaCondicoes gets the products total and returns the conditions in the order compared,
    // by description: "30 DIAS", "30/60", "30/60/90", "45 DIAS", "A VISTA" give 2, 6, 3, 4, 1.
    for (const CondicaoPagamento& c : CarregaCondicoes(a.ctx, a.dm, Currency::FromText(o.totalProdutos)))
        codigos.push_back(c.Cod);
    EXPECT_EQ(codigos, o.codigos);
}

// Term 30 keeps only average terms 30 and 0. With a 40 minimum, 100 in three parcels is 33.33 and
// drops, while 120 gives exactly 40 and stays, so equal passes. At 500 every multi-parcel
// condition drops.
INSTANTIATE_TEST_SUITE_P(
    Casos, CondicoesOferecidas,
    ::testing::Values(Oferta{"sem_limites", 0, "0", "100", {2, 6, 3, 4, 1}},
                      Oferta{"prazo_30", 30, "0", "100", {2, 1}},
                      // 100 / 3 is below 40; a single payment is offered whatever its value.
                      Oferta{"parcela_abaixo", 0, "40", "100", {2, 6, 4, 1}},
                      Oferta{"parcela_igual", 0, "40", "120", {2, 6, 3, 4, 1}},
                      Oferta{"tudo_abaixo", 0, "500", "100", {2, 4, 1}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Values keep four decimal places. 0.0002 / 4 is 0.00005 and rounds down to 0, while 0.0006 / 4 is
// 0.00015 and rounds up to 0.0002. Zero parcels yields an empty Currency instead of a division.
TEST(ValorDaParcela, QuatroCasasSemDividirPorZero) {
    EXPECT_EQ(ValorDaParcela(Currency::FromInt(100), 3), Currency::FromText("33.3333"));
    EXPECT_EQ(ValorDaParcela(Currency::FromText("0.0002"), 4), Currency::FromText("0"));      // half to even
    EXPECT_EQ(ValorDaParcela(Currency::FromText("0.0006"), 4), Currency::FromText("0.0002")); // half to even
    EXPECT_EQ(ValorDaParcela(Currency::FromInt(100), 0), Currency());
}

struct Recusa {
    const char* nome;
    int npclas; // 0 = nothing selected
    bool complemento;
    const char* valorParcela;
    QString aviso;
};

void PrintTo(const Recusa& r, std::ostream* os) {
    *os << r.nome;
}

class RecusaDoBotao : public ::testing::TestWithParam<Recusa> {};

TEST_P(RecusaDoBotao, SoComCondicaoEParcelaMinima) {
    const Recusa& r = GetParam();
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    ctx.DadosParametros.ValMinPcla = Currency::FromText("50");
    std::optional<CondicaoPagamento> selecionada;
    if (r.npclas > 0) selecionada = CondicaoPagamento{9, "X", r.npclas, 0};
    EXPECT_EQ(RecusaCondicao(ctx, selecionada, Currency::FromText(r.valorParcela), r.complemento), r.aviso);
}

const QString AbaixoDoMinimo = "Atenção:\rValor Das Parcelas Abaixo do Valor Mínimo de R$50,00 (SEM ST)";

// With a 50 minimum: no selection asks for one, and a single payment below it passes only as a
// complement. A parcelled one below it is refused even as a complement, and exactly 50 passes. An
// empty aviso means accepted.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaDoBotao,
    ::testing::Values(Recusa{"nenhuma", 0, false, "100", "Escolha a Condição de Pagamento!"},
                      Recusa{"a_vista_abaixo", 1, false, "49.99", AbaixoDoMinimo},
                      Recusa{"a_vista_abaixo_complemento", 1, true, "49.99", ""},
                      Recusa{"parcelado_abaixo_complemento", 2, true, "49.99", AbaixoDoMinimo},
                      Recusa{"no_minimo", 3, false, "50", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(AvisoAtendimento, FraseDoDistribuidorOuADoPerfil) {
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    ctx.DadosCli.FoneDistrib = "(11) 4002-8922";
    ctx.IdDistribuidora = "KA";
    // Profile KA gives a fixed closing hour and leaves the phone out.
    EXPECT_EQ(AvisoAtendimento(ctx),
              "Atenção: Pedidos Enviados Após as 19:30, Poderão Não Ser Atendidos no Mesmo Dia.");
    ctx.IdDistribuidora = "KD";
    EXPECT_EQ(AvisoAtendimento(ctx),
              "Atenção: Os Pedidos Enviados Muito Tarde, Poderão Não Ser Atendidos no "
              "Mesmo Dia, Ligue no Fone (11) 4002-8922 e Informe-se Sobre o Horário Limite.");
    // A non-empty FraseAtend is returned as it is, in place of the KD profile's text.
    ctx.DadosParametros.FraseAtend = "Pedidos Até as 17h.";
    EXPECT_EQ(AvisoAtendimento(ctx), "Pedidos Até as 17h.");
}

} // namespace
