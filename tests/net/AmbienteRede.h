/*
 * A fixture that starts a Distribuidor for each test and points ctx.DadosCli.PGWeb at its script
 * URL, so the client calls under test reach it. Ultima returns the last request it recorded.
 */
#pragma once
// A fresh context pointed at an in-process stand-in on a free loopback port.
#include "common/Contexto.h"
#include "tests/support/InteracaoRoteirizada.h"
#include "tools/distribuidor/Distribuidor.h"

#include <gtest/gtest.h>

class AmbienteRede : public ::testing::Test {
  protected:
    void SetUp() override {
        QString erro;
        ASSERT_TRUE(distribuidor.Inicia(&erro)) << erro.toStdString();
        ctx.DadosCli.PGWeb = distribuidor.UrlScripts();
    }

    // An empty script means no filter. If no request arrived, an EXPECT fails and a default
    // RequisicaoRecebida is returned.
    RequisicaoRecebida Ultima(const QString& script = {}) const {
        auto r = distribuidor.UltimaRequisicao(script);
        EXPECT_TRUE(r.has_value()) << "no request reached the stand-in";
        return r.value_or(RequisicaoRecebida{});
    }

    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    Distribuidor distribuidor;
};
