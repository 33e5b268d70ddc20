/*
 * Checks the substitution-tax calculation against a table of variations on one base input, and
 * checks the margin adjustment on its own. Each row starts from the same EntradaST, client and
 * parameter defaults and lets a callback change only what that variation needs. The test then
 * compares the detailed result's base and tax with the row and checks that CalculaST returns the
 * same tax as CalculaSTDetalhado.
 */
#include "sync/CalculaST.h"

#include <gtest/gtest.h>

namespace {

// Parses a decimal literal into Currency and records a failure naming the text when FromText
// rejects it, so a mistyped literal is reported instead of being compared quietly.
Currency V(const char* texto) {
    bool ok = false;
    const Currency c = Currency::FromText(QString::fromLatin1(texto), &ok);
    EXPECT_TRUE(ok) << texto;
    return c;
}

struct Caso {
    const char* variacao;
    // Changes the defaults set in TableOfCases for one variation; each captureless lambda in the
    // table converts to this plain function pointer.
    void (*ajusta)(EntradaST&, TDadosCli&, TDadosParametros&);
    const char* baseST;
    const char* st;
};

// R 10.00, BASE_ICMS 100, internal rate 12, external 17, MVA 30, everything else 0 or off.
const Caso Casos[] = {
    {"plain MVA", [](EntradaST&, TDadosCli&, TDadosParametros&) {}, "13.00", "1.01"},
    {"adjusted MVA 17", [](EntradaST& e, TDadosCli&, TDadosParametros&) { e.ALIQ_MVA_AJUSTADA = V("17"); },
     "13.78", "1.14"},
    {"reduction 10", [](EntradaST& e, TDadosCli&, TDadosParametros&) { e.REDUCAO = V("10"); }, "11.70",
     "0.79"},
    {"Simples share 70",
     [](EntradaST& e, TDadosCli& c, TDadosParametros&) {
         // Base 12.10 = 10.00 × (1 + 30 % × 70 %); tax 0.86 is 12.10 × 17 % − 1.20, rounded.
         c.EnquadramentoCli = "S";
         e.BASE_MVA_SIMPLES = V("70");
     },
     "12.10", "0.86"},
    {"lower-case s is not Simples",
     [](EntradaST& e, TDadosCli& c, TDadosParametros&) {
         // Only an upper-case S counts as Simples, so this row expects the plain MVA results.
         c.EnquadramentoCli = "s";
         e.BASE_MVA_SIMPLES = V("70");
     },
     "13.00", "1.01"},
    {"ICMS base 60", [](EntradaST& e, TDadosCli&, TDadosParametros&) { e.BASE_ICMS = V("60"); }, "13.00",
     "1.49"},
    {"rates swapped",
     [](EntradaST& e, TDadosCli&, TDadosParametros&) {
         e.ALIQ_ICMS_INTERNA = V("17");
         e.ALIQ_ICMS_EXTERNA = V("12");
     },
     "13.00", "0.51"},
    {"Farmacia Popular 20",
     [](EntradaST& e, TDadosCli& c, TDadosParametros&) {
         // The programme price replaces the MVA base: 20.00 × 17 % − 10.00 × 12 % = 2.20.
         c.CliPertenceFPopular = true;
         e.PRECO_FPOPULAR = V("20");
     },
     "20.00", "2.20"},
    {"Farmacia Popular 5 goes negative",
     [](EntradaST& e, TDadosCli& c, TDadosParametros&) {
         // 5.00 × 17 % = 0.85 is below the 1.20 of own tax, and the row expects zero for both base
         // and tax rather than a negative amount.
         c.CliPertenceFPopular = true;
         e.PRECO_FPOPULAR = V("5");
     },
     "0", "0"},
    {"Farmacia Popular price for a client outside the programme",
     [](EntradaST& e, TDadosCli&, TDadosParametros&) { e.PRECO_FPOPULAR = V("20"); }, "13.00", "1.01"},
    {"Farmacia Popular wins over a reduced PMC",
     [](EntradaST& e, TDadosCli& c, TDadosParametros&) {
         c.CliPertenceFPopular = true;
         e.PRECO_FPOPULAR = V("20");
         e.PMC_REDUZIDO = V("15");
     },
     "20.00", "2.20"},
    {"SC to SC, under the threshold",
     [](EntradaST& e, TDadosCli& c, TDadosParametros& p) {
         // R 10 is below PMC_REDUZIDO 15, so the base is the reduced PMC: 15.00 × 17 % − 1.20 =
         // 1.35.
         e.PMC = V("20");
         e.PMC_REDUZIDO = V("15");
         p.AplicarLeiReducaoPMC = true;
         p.UFEmpresa = c.UF = "SC";
     },
     "15.00", "1.35"},
    {"SC to SC, price at or above the threshold",
     [](EntradaST& e, TDadosCli& c, TDadosParametros& p) {
         // With R 15 the base becomes the full PMC 20: 3.40 − 1.80 = 1.60.
         e.R = V("15");
         e.PMC = V("20");
         e.PMC_REDUZIDO = V("15");
         p.AplicarLeiReducaoPMC = true;
         p.UFEmpresa = c.UF = "SC";
     },
     "20.00", "1.60"},
    {"RS to SC at 4 %",
     [](EntradaST& e, TDadosCli& c, TDadosParametros& p) {
         // At a 4 % internal rate the expected base is the full PMC 20, while the 7 % row below
         // gets the reduced 15: 3.40 − 12.50 × 4 % = 2.90.
         e.R = V("12.50");
         e.PMC = V("20");
         e.PMC_REDUZIDO = V("15");
         e.ALIQ_ICMS_INTERNA = V("4");
         p.AplicarLeiReducaoPMC = true;
         p.UFEmpresa = "RS";
         c.UF = "SC";
     },
     "20.00", "2.90"},
    {"rule off: the reduced PMC whatever the states",
     [](EntradaST& e, TDadosCli& c, TDadosParametros& p) {
         // With AplicarLeiReducaoPMC left off, even R 15 gets the reduced PMC: 2.55 − 1.80 = 0.75.
         e.R = V("15");
         e.PMC = V("20");
         e.PMC_REDUZIDO = V("15");
         p.UFEmpresa = c.UF = "SC";
     },
     "15.00", "0.75"},
    {"RS to SC at 7 %: no threshold, the reduced PMC",
     [](EntradaST& e, TDadosCli& c, TDadosParametros& p) {
         e.R = V("12.50");
         e.PMC = V("20");
         e.PMC_REDUZIDO = V("15");
         e.ALIQ_ICMS_INTERNA = V("7");
         p.AplicarLeiReducaoPMC = true;
         p.UFEmpresa = "RS";
         c.UF = "SC";
     },
     "15.00", "1.67"},
    {"no MVA", [](EntradaST& e, TDadosCli&, TDadosParametros&) { e.MVA = {}; }, "0", "0"},
};

TEST(CalculaST, TableOfCases) {
    for (const Caso& c : Casos) {
        // Fresh input, client and parameters on each iteration keep one row's changes out of the
        // next.
        EntradaST e;
        // The plain row gives 13.00 = 10.00 × 1.30 and 1.01 = 13.00 × 17 % − 10.00 × 12 %.
        e.R = V("10.00");
        e.BASE_ICMS = V("100");
        e.ALIQ_ICMS_INTERNA = V("12");
        e.ALIQ_ICMS_EXTERNA = V("17");
        e.MVA = V("30");
        TDadosCli cli;
        TDadosParametros par;
        c.ajusta(e, cli, par);
        const ResultadoST r = CalculaSTDetalhado(e, cli, par);
        EXPECT_EQ(r.BaseST, V(c.baseST)) << c.variacao << ": " << r.BaseST.ToText().toStdString();
        EXPECT_EQ(r.ST, V(c.st)) << c.variacao << ": " << r.ST.ToText().toStdString();
        // The short form must agree with the detailed one for every row.
        EXPECT_EQ(CalculaST(e, cli, par), r.ST) << c.variacao;
    }
}

// Arguments are the margin, the internal rate and the adjusted rate; 30, 12, 17 gives 130 × 88 /
// 83 = 137.83, so 37.83.
TEST(CalculaST, AdjustedMargin) {
    const struct {
        const char *M, *interna, *ajustada, *resultado;
    } casos[] = {
        {"30", "12", "17", "37.83"}, {"30", "12", "12", "30"}, // adjusted rate equal to the rate: unchanged
        {"30", "17", "12", "30"},                              // below it: unchanged
        {"21", "12", "17", "28.29"},                           // 121 x 88 / 83 = 128.2891...
        {"30", "12", "100", "30"},                             // nothing to divide by: unchanged
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculaMVAAjustada(V(c.M), V(c.interna), V(c.ajustada)), V(c.resultado))
            << c.M << " " << c.interna << " " << c.ajustada;
}

} // namespace
