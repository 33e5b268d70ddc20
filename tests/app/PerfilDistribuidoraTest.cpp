/*
 * Checks that loading a distributor profile by its two-letter code fills the context and client
 * data: the name, the CNPJ, the site, the phone, a readable archive password and the addresses
 * derived from server 1. Each test builds a Contexto on a scripted interaction and reads its
 * history to see which messages were shown. An unknown code must show the error, lock with code 01
 * and leave the addresses and the password empty. DefineServidor later rebuilds the same addresses
 * for server 1 or 2, and ZUNA_SERVIDOR1 and ZUNA_SERVIDOR2 can replace the default server
 * addresses.
 */
#include "app/PerfilDistribuidora.h"
#include "app/DadosDistribuidora.h"
#include "common/Contexto.h"
#include "common/Texto.h"
#include "common/Versao.h"
#include "tests/app/AmbienteTeste.h"
#include "tests/support/InteracaoRoteirizada.h"
#include <gtest/gtest.h>

namespace {
// One row of the parameterised table: the profile code, the expected name, and whether that
// profile has no CNPJ or no site; PrintTo makes gtest show only the code when a row fails.
struct CasoPerfil {
    const char* codigo;
    const char* nome;
    bool semCnpj;
    bool semSite;
    friend void PrintTo(const CasoPerfil& c, std::ostream* os) { *os << c.codigo; }
};

class PerfilTest : public ::testing::TestWithParam<CasoPerfil> {};

TEST_P(PerfilTest, CarregaOPerfilEDerivaOsEnderecosDoServidor1) {
    const CasoPerfil caso = GetParam();
    // Both variables are cleared for this scope, so the checks see the default server 1 address
    // and the profile's own password rather than whatever the machine's environment holds.
    VariavelAmbiente s1("ZUNA_SERVIDOR1", QString());
    VariavelAmbiente senha("ZUNA_SENHAZIP", QString());
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    ctx.IdDistribuidora = QString::fromLatin1(caso.codigo);

    CarregaDadosDistribuidora(ctx);

    const auto& cli = ctx.DadosCli;
    EXPECT_EQ(ui.Historico(), QString());
    EXPECT_FALSE(ctx.SistemaBloqueado);
    EXPECT_EQ(cli.NomeDistrib, QString::fromUtf8(caso.nome));
    EXPECT_EQ(cli.CnpjWEB.isEmpty(), caso.semCnpj);
    if (!caso.semCnpj) {
        // A CNPJ that is present is expected as 14 characters, with no punctuation in between.
        EXPECT_EQ(cli.CnpjWEB.size(), 14);
    }
    EXPECT_EQ(cli.URLDistrib.isEmpty(), caso.semSite);
    EXPECT_FALSE(cli.URLZunaWeb.isEmpty());
    EXPECT_FALSE(cli.FoneDistrib.isEmpty());

    // The archive password comes out readable, as long as the stored scrambled text.
    const PerfilDistribuidora* perfil = LocalizaPerfil(ctx.IdDistribuidora);
    ASSERT_NE(perfil, nullptr);
    // The result has the same length as the stored text but differs from it, and every character
    // must be printable ASCII from 0x21 to 0x7E, so no blank and no control character.
    EXPECT_EQ(ctx.SenhaZip.size(), perfil->SenhaZipEmbaralhada.size());
    EXPECT_NE(ctx.SenhaZip, perfil->SenhaZipEmbaralhada.toString());
    for (QChar c : ctx.SenhaZip)
        EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7F) << ctx.SenhaZip.toStdString();

    const QString base = URLPadraoServidor(1);
    EXPECT_EQ(ctx.URLServidor, base);
    EXPECT_EQ(cli.Servidor, 1);
    // With base B the web path is B + "mobile/" + the services version + "/", the photo path puts
    // CnpjWEB between "mobile/imagens/" and "/imgProdutos/", and the download path is the
    // lowercased profile name.
    EXPECT_EQ(cli.PGWeb, base + "mobile/" + VersaoServicosWeb + "/");
    EXPECT_EQ(cli.PGWebFotos, base + "mobile/imagens/" + cli.CnpjWEB + "/imgProdutos/");
    EXPECT_EQ(cli.PGDown, base + QString::fromUtf8(caso.nome).toLower() + "/");
}

// The name generator labels each instance with its code, so a failure is reported as, for example,
// the KA instance.
INSTANTIATE_TEST_SUITE_P(
    SeteDistribuidoras, PerfilTest,
    ::testing::Values(CasoPerfil{"KA", "Morvane", false, false}, CasoPerfil{"KB", "Salvira", true, false},
                      CasoPerfil{"KC", "Tendral", false, true}, CasoPerfil{"KD", "Vereth", false, false},
                      CasoPerfil{"DM", "Demo", false, false}, CasoPerfil{"KF", "Quillon", false, true},
                      CasoPerfil{"KG", "Bravik", false, false}),
    [](const auto& info) { return std::string(info.param.codigo); });

TEST(Perfil, FotosDaSalviraSemCnpjFicamEntreDuasBarras) {
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    ctx.IdDistribuidora = QStringLiteral("KB");
    CarregaDadosDistribuidora(ctx);
    // KB has no CNPJ, yet the photo path is still built, with nothing between the two slashes.
    EXPECT_TRUE(ctx.DadosCli.PGWebFotos.endsWith("mobile/imagens//imgProdutos/"))
        << ctx.DadosCli.PGWebFotos.toStdString();
}

TEST(Perfil, CodigoForaDaTabelaMostraOErroEBloqueiaCom01) {
    // Lower case and blanks are not the same code: the comparison is exact.
    for (const char* codigo : {"ZZ", "ka", "KA ", ""}) {
        InteracaoRoteirizada ui;
        Contexto ctx(ui);
        ctx.IdDistribuidora = QString::fromLatin1(codigo);

        CarregaDadosDistribuidora(ctx);

        // The history holds three lines in this order: the error, the lock code, and the hint that
        // the lock prints.
        EXPECT_EQ(ui.Historico(), QStringLiteral("ERRO: ID DA DISTRIBUIDORA NÃO DEFINIDO!\n"
                                                 "BLOQUEIO: 01\n"
                                                 "DICA: Sistema Bloqueado! CodErro=01"))
            << codigo;
        EXPECT_TRUE(ctx.SistemaBloqueado);
        EXPECT_EQ(ctx.CodigoBloqueio, "01");
        EXPECT_TRUE(ctx.URLServidor.isEmpty());
        EXPECT_TRUE(ctx.DadosCli.PGWeb.isEmpty());
        EXPECT_TRUE(ctx.SenhaZip.isEmpty());
    }
}

// IdDistribuidora keeps the value Contexto starts with, and the value of ZUNA_SENHAZIP is still
// what ends up in SenhaZip.
TEST(Perfil, SenhaDoArquivoPodeVirDaInstalacao) {
    VariavelAmbiente senha("ZUNA_SENHAZIP", QStringLiteral("outra-senha"));
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    CarregaDadosDistribuidora(ctx);
    EXPECT_EQ(ctx.SenhaZip, "outra-senha");
}

TEST(DefineServidor, EnderecosDosDoisServidoresComAjustesDoAmbiente) {
    struct Caso {
        const char* servidor1; // nullptr = not set
        const char* servidor2;
        int servidor;
        QString esperado;
    };
    // The fifth row shows a trailing slash added to an override. The sixth shows that server 2
    // keeps its default when only ZUNA_SERVIDOR1 is set. The last shows that any number other than
    // 2 uses server 1's address, while Servidor still records the 3 that was passed.
    const Caso casos[] = {
        {nullptr, nullptr, 1, URLPadraoServidor(1)},
        {nullptr, nullptr, 2, URLPadraoServidor(2)},
        {"http://127.0.0.1:8765/", "http://127.0.0.1:8766/", 1, "http://127.0.0.1:8765/"},
        {"http://127.0.0.1:8765/", "http://127.0.0.1:8766/", 2, "http://127.0.0.1:8766/"},
        {"http://a.example", nullptr, 1, "http://a.example/"}, // the missing slash is added
        {"http://a.example/", nullptr, 2, URLPadraoServidor(2)},
        {"http://a.example/", "http://b.example/", 3, "http://a.example/"}, // anything but 2 is server 1
    };
    for (const Caso& caso : casos) {
        VariavelAmbiente s1("ZUNA_SERVIDOR1",
                            caso.servidor1 ? QString::fromLatin1(caso.servidor1) : QString());
        VariavelAmbiente s2("ZUNA_SERVIDOR2",
                            caso.servidor2 ? QString::fromLatin1(caso.servidor2) : QString());
        InteracaoRoteirizada ui;
        Contexto ctx(ui);
        ctx.IdDistribuidora = QStringLiteral("KA");
        CarregaDadosDistribuidora(ctx);

        // This call runs after loading and replaces the addresses that CarregaDadosDistribuidora
        // derived from server 1.
        DefineServidor(ctx, caso.servidor);

        SCOPED_TRACE(caso.esperado.toStdString() + " servidor " + std::to_string(caso.servidor));
        EXPECT_EQ(ctx.URLServidor, caso.esperado);
        EXPECT_EQ(ctx.DadosCli.Servidor, caso.servidor);
        EXPECT_EQ(ctx.DadosCli.PGWeb, caso.esperado + "mobile/" + VersaoServicosWeb + "/");
        // 04873215000186 is the KA profile's CnpjWEB and the last folder is its lowercased name,
        // the same derivations the parameterised test checks.
        EXPECT_EQ(ctx.DadosCli.PGWebFotos, caso.esperado + "mobile/imagens/04873215000186/imgProdutos/");
        EXPECT_EQ(ctx.DadosCli.PGDown, caso.esperado + "morvane/");
    }
}
} // namespace
