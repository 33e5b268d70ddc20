/*
 * A fixture that starts two Distribuidor servers as server 1 and server 2 and stores their base
 * URLs in ctx. It sets a client CNPJ and distributor name and selects server 1. Network times are
 * scaled to 10 percent through an environment variable that is set before anything starts and
 * removed in TearDown. Recebidas and NomesCampos filter and summarise recorded requests.
 * LimpaServidores lets one test run several cases from the same starting point.
 */
#pragma once
// Two in-process stand-ins as server 1 and server 2, a fresh context selecting server 1, and the
// network times scaled down so that retries and time-outs run their whole course quickly.
#include "common/Contexto.h"
#include "net/DefineServidor.h"
#include "tests/support/InteracaoRoteirizada.h"
#include "tools/distribuidor/Distribuidor.h"

#include <gtest/gtest.h>
#include <ostream>

// Read as a percentage through ZUNA_ESCALA_TEMPOS_REDE.
inline constexpr char EscalaTemposTeste[] = "10"; // percent

class AmbienteServidores : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("ZUNA_ESCALA_TEMPOS_REDE", EscalaTemposTeste);
        QString erro;
        ASSERT_TRUE(servidor1.Inicia(&erro)) << erro.toStdString();
        ASSERT_TRUE(servidor2.Inicia(&erro)) << erro.toStdString();
        ctx.URLServidor1 = servidor1.UrlBase();
        ctx.URLServidor2 = servidor2.UrlBase();
        ctx.DadosCli.CnpjWEB = QStringLiteral("99888777000166");
        ctx.DadosCli.NomeDistrib = QStringLiteral("Morvane");
        // Called only after both URLs are set.
        DefineServidor(ctx, 1);
    }
    void TearDown() override { qunsetenv("ZUNA_ESCALA_TEMPOS_REDE"); }

    // The requests one server got for a script, in order.
    static std::vector<RequisicaoRecebida> Recebidas(const Distribuidor& d, const QString& script) {
        std::vector<RequisicaoRecebida> r;
        for (auto& q : d.Requisicoes())
            if (q.Script() == script) r.push_back(q);
        return r;
    }
    static QStringList NomesCampos(const RequisicaoRecebida& r) {
        QStringList nomes;
        for (const auto& c : r.campos)
            nomes << c.first;
        return nomes;
    }
    // Clears recorded failures and requests, restarts any server a case switched off, clears
    // messages and selects server 1 again.
    void LimpaServidores() {
        for (Distribuidor* d : {&servidor1, &servidor2}) {
            d->LimpaFalhas();
            d->LimpaRequisicoes();
            if (!d->Ligado()) {
                EXPECT_TRUE(d->Inicia());
            }
        }
        ui.mensagens.clear();
        DefineServidor(ctx, 1);
    }

    Distribuidor servidor1, servidor2;
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
};

inline std::string S(const QString& s) {
    return s.toStdString();
}
// These overloads make gtest print a QString quoted and a QStringList joined with " | ".
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(" | ").toStdString() << '}';
}
