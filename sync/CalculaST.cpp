/*
 * Computes the ICMS-ST base and value in long double, rounding intermediates to two decimals with
 * Arr. CalculaSTDetalhado tries three cases in order: the Farmácia Popular price, the reduced PMC
 * through AjustaPMCReduzido, then the MVA through CalculaMVAAjustada. It zeroes both results when
 * either is not positive.
 */
#include "sync/CalculaST.h"

#include "common/Verificacoes.h"

#include <cmath>

namespace {

using Extenso = long double; // x87 extended, as the amounts were always computed

// Raw holds the value times Currency::Escala; the division is done in long double.
Extenso X(Currency c) {
    return static_cast<Extenso>(c.Raw()) / Currency::Escala;
}

// Arr(...): two decimals, halves away from zero.
Currency Arr(Extenso v) {
    return Currency::FromDouble(Arredonda(2, static_cast<double>(v)));
}

const Currency Cem = Currency::FromInt(100);

} // namespace

Currency CalculaMVAAjustada(Currency M, Currency aliquotaInterna, Currency aliquotaAjustada) {
    if (aliquotaAjustada <= aliquotaInterna) return M;
    const Extenso divisor = 100 - X(aliquotaAjustada);
    // A rate of 100 % leaves nothing to adjust by; keep the margin rather than divide by zero.
    if (divisor == 0) return M;
    // rint rounds the percentage to two decimals before Arr; e.g. M 40, internal 12, adjusted 18:
    // 140 × 88 / 82 = 150.2439, ×100 − 10000 = 5024.39, rint 5024, result 50.24.
    const Extenso t = std::rint(100 * ((100 + X(M)) * (100 - X(aliquotaInterna)) / divisor) - 10000);
    return Arr(t / 100);
}

Currency AjustaPMCReduzido(const TDadosParametros& par, const QString& ufEmpresa, const QString& ufCliente,
                           Currency R, Currency PMC, Currency PMC_REDUZIDO, Currency aliquota) {
    if (!par.AplicarLeiReducaoPMC) return PMC_REDUZIDO;
    Currency limite;
    if (ufEmpresa == ufCliente) {
        if (ufEmpresa != u"SC") return PMC_REDUZIDO;
        // The threshold is 70 % of the PMC; e.g. PMC 100 gives 70, so a final price R of 70 or
        // more takes the full PMC.
        limite = Arr(X(PMC) * 70 / 100);
    } else {
        if (ufCliente != u"SC") return PMC_REDUZIDO;
        if (aliquota == Currency::FromInt(4))
            limite = Arr(X(PMC) * 60.52L / 100);
        else if (aliquota == Currency::FromInt(12))
            limite = Arr(X(PMC) * 66.02L / 100);
        else
            // No threshold is defined for other rates: the reduced price stands.
            return PMC_REDUZIDO;
    }
    return limite > R ? PMC_REDUZIDO : PMC;
}

ResultadoST CalculaSTDetalhado(const EntradaST& e, const TDadosCli& cli, const TDadosParametros& par) {
    const Currency zero;
    const Currency baseIcms = Arr(X(e.R) * X(e.BASE_ICMS) / 100);
    const Currency icmsProprio = Arr(X(baseIcms) * X(e.ALIQ_ICMS_INTERNA) / 100);
    ResultadoST r;
    if (cli.CliPertenceFPopular && e.PRECO_FPOPULAR > zero) {
        r.BaseST = Arr(X(e.PRECO_FPOPULAR));
        r.ST = Arr(X(r.BaseST) * X(e.ALIQ_ICMS_EXTERNA) / 100 - X(icmsProprio));
    } else if (e.PMC_REDUZIDO > zero) {
        r.BaseST = Arr(X(
            AjustaPMCReduzido(par, par.UFEmpresa, cli.UF, e.R, e.PMC, e.PMC_REDUZIDO, e.ALIQ_ICMS_INTERNA)));
        r.ST = Arr(X(r.BaseST) * X(e.ALIQ_ICMS_EXTERNA) / 100 - X(icmsProprio));
    } else if (e.MVA > zero) {
        // A client whose EnquadramentoCli is "S" counts only BASE_MVA_SIMPLES percent of the MVA;
        // anyone else takes it whole, with no extra rounding.
        const Currency parcela = cli.EnquadramentoCli == u"S" ? e.BASE_MVA_SIMPLES : Cem;
        const Currency M = parcela == Cem ? e.MVA : Arr(X(e.MVA) * X(parcela) / 100);
        const Currency margem =
            e.ALIQ_MVA_AJUSTADA > zero ? CalculaMVAAjustada(M, e.ALIQ_ICMS_INTERNA, e.ALIQ_MVA_AJUSTADA) : M;
        r.BaseST = Arr(X(e.R) + X(e.R) * X(margem) / 100);
        r.BaseST = Arr(X(r.BaseST) - X(r.BaseST) * X(e.REDUCAO) / 100);
        // Here the own ICMS is taken unrounded, as base times rate.
        const Currency aliquota =
            e.ALIQ_ICMS_EXTERNA < e.ALIQ_ICMS_INTERNA ? e.ALIQ_ICMS_INTERNA : e.ALIQ_ICMS_EXTERNA;
        // The base is charged at the higher of the external and internal rates.
        r.ST = Arr(X(r.BaseST) * X(aliquota) / 100 - X(baseIcms) * X(e.ALIQ_ICMS_INTERNA) / 100);
    }
    // A non-positive base or value resets both, so ST never comes out negative.
    if (r.BaseST <= zero || r.ST <= zero) r = ResultadoST{};
    return r;
}
