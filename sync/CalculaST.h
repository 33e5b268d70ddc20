#pragma once
// ICMS charged by tax substitution (ICMS-ST): the amount per unit that the distributor collects
// together with the price, computed while the catalogue is stored.
#include "common/Contexto.h"
#include "common/Currency.h"

// The product's tax inputs, all with four decimals; percentages as numbers of percent.
struct EntradaST {
    Currency R; // the product's final price
    Currency PMC, PMC_REDUZIDO, PRECO_FPOPULAR;
    Currency BASE_ICMS;
    Currency ALIQ_ICMS_INTERNA, ALIQ_ICMS_EXTERNA;
    Currency MVA, ALIQ_MVA_AJUSTADA, BASE_MVA_SIMPLES, REDUCAO;
};

struct ResultadoST {
    Currency BaseST;
    Currency ST; // two decimals, never negative
};

// The case that applies (Farmácia Popular, reduced PMC, MVA) gives the ST base and the value;
// a base or value that is not positive gives 0 for both.
ResultadoST CalculaSTDetalhado(const EntradaST& e, const TDadosCli& cli, const TDadosParametros& par);
inline Currency CalculaST(const EntradaST& e, const TDadosCli& cli, const TDadosParametros& par) {
    return CalculaSTDetalhado(e, cli, par).ST;
}

// The price that serves as ST base in place of the reduced PMC: under the reduction rule of the
// state "SC", a final price at or above the threshold takes the full PMC.
Currency AjustaPMCReduzido(const TDadosParametros& par, const QString& ufEmpresa, const QString& ufCliente,
                           Currency R, Currency PMC, Currency PMC_REDUZIDO, Currency aliquota);

// The adjusted MVA in percent (two decimals); M unchanged when the adjusted rate is not above
// the internal one.
Currency CalculaMVAAjustada(Currency M, Currency aliquotaInterna, Currency aliquotaAjustada);
