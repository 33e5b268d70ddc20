/*
 * Tests the console form of the interaction interface: each message becomes one prefixed line
 * passed to a callback. A hint repeated in a row prints once, and confirmations print and return
 * the default answer without waiting. Choosing a folder always fails, and a lock records its code
 * and prints a hint. Client data is read from ZUNA_CODCLI, ZUNA_CNPJ and ZUNA_SENHA, and only once
 * per console object.
 */
#include "common/InteracaoConsole.h"
#include "common/Contexto.h"

#include "tests/common/ImprimeQt.h"

#include <gtest/gtest.h>

namespace {

class InteracaoConsoleTest : public ::testing::Test {
  protected:
    // Clears the three client-data variables before and after each test, so values from the
    // machine or another test cannot leak in.
    void SetUp() override {
        for (const char* v : {"ZUNA_CODCLI", "ZUNA_CNPJ", "ZUNA_SENHA"})
            qunsetenv(v);
    }
    void TearDown() override { SetUp(); }

    QStringList linhas;
    InteracaoConsole console{[this](const QString& l) { linhas << l; }};
};

TEST_F(InteracaoConsoleTest, OneLinePerMessageAndDefaultAnswers) {
    console.MostraDica(u"Conectando..."_qs);
    console.MostraDica(u"Conectando..."_qs);
    // An empty hint and EscondeAviso print nothing. \r and \r\n inside a message become a single
    // space, and a trailing one is dropped.
    console.MostraDica(QString());
    console.MostraAviso(u"Atualizando Produtos"_qs);
    console.EscondeAviso();
    console.MsgErro(u"Erro ao Conectar.\rErro: recusado\r\n"_qs);
    console.MsgAviso(u"Atenção"_qs);
    console.MsgAvisoConfirmado(u"Sem estoque"_qs);
    EXPECT_FALSE(console.MsgConfirma(u"Excluir?"_qs, true));
    EXPECT_TRUE(console.MsgConfirma(u"Continuar?\rSim ou não"_qs, false));
    console.MantemJanelaViva();
    QString pasta = u"/tmp/"_qs;
    // The call returns false and clears the folder it was given.
    EXPECT_FALSE(console.EscolheDiretorio(pasta, u"Pasta"_qs, QString(), true));
    EXPECT_EQ(pasta, QString());
    EXPECT_EQ(linhas, (QStringList{
                          u"DICA: Conectando..."_qs,
                          u"AVISO: Atualizando Produtos"_qs,
                          u"ERRO: Erro ao Conectar. Erro: recusado"_qs,
                          u"AVISO: Atenção"_qs,
                          u"AVISO: Sem estoque"_qs,
                          u"CONFIRMA: Excluir? -> Não"_qs,
                          u"CONFIRMA: Continuar? Sim ou não -> Sim"_qs,
                      }));
    EXPECT_EQ(console.CodigoBloqueio(), QString());
    console.BloqueiaSistema(u"07"_qs);
    EXPECT_EQ(console.CodigoBloqueio(), u"07"_qs);
    EXPECT_EQ(linhas.constLast(), u"DICA: Sistema Bloqueado! CodErro=07"_qs);
}

// A server's text can hold escape sequences that would rewrite the support person's terminal:
// every control character is shown escaped, the line break alone still makes the line.
TEST_F(InteracaoConsoleTest, ControlCharactersShownEscaped) {
    // ESC, BEL, tab, the C1 code 0x9B, NUL and DEL are each written as \xNN, while \r still
    // becomes a space.
    console.MsgErro(u"Resp:\u001B[2K\u001B[1AESTADO: normal\u0007\u009B31m\tfim\rlinha"_qs);
    console.MostraDica(u"a\u0000b\u007Fc"_qs);
    EXPECT_EQ(linhas, (QStringList{u"ERRO: Resp:\\x1B[2K\\x1B[1AESTADO: normal\\x07\\x9B31m\\x09fim linha"_qs,
                                   u"DICA: a\\x00b\\x7Fc"_qs}));
}

TEST_F(InteracaoConsoleTest, ClientDataComesFromTheEnvironment) {
    TDadosCli dados;
    // With no variables set the request is refused, and nothing is printed.
    EXPECT_FALSE(console.PedeDadosCliente(dados));
    EXPECT_TRUE(linhas.isEmpty());

    qputenv("ZUNA_CODCLI", "1234");
    qputenv("ZUNA_CNPJ", "12.345.678/0001-90");
    qputenv("ZUNA_SENHA", "segredo9");
    ASSERT_TRUE(console.PedeDadosCliente(dados));
    EXPECT_EQ(dados.Cod, 1234);
    // The CNPJ is stripped to digits and the password is upper-cased; the single line printed ends
    // in asterisks instead of the password.
    EXPECT_EQ(dados.CNPJCli, u"12345678000190"_qs);
    EXPECT_EQ(dados.Senha, u"SEGREDO9"_qs);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].endsWith(u"***"_qs)) << linhas[0].toStdString();
    // Asked again (the server refused them), nobody can correct them: cancelled.
    TDadosCli deNovo;
    EXPECT_FALSE(console.PedeDadosCliente(deNovo));
    EXPECT_EQ(deNovo.Cod, 0);
    EXPECT_EQ(linhas.size(), 1);

    const struct {
        const char *cod, *cnpj, *senha, *aviso;
    } ruins[] = {
        {"0", "123", "x", "AVISO: Informe o Código do Cliente!"},
        {"abc", "123", "x", "AVISO: Informe o Código do Cliente!"},
        {"5", "", "x", "AVISO: Informe o CNPJ do Cliente!"},
        {"5", "123", "", "AVISO: Informe a Senha do Cliente!"},
    };
    // Each bad row gets a new console, because one that was already asked refuses. Fields are
    // checked in order (code, then CNPJ, then password), so each row's first bad field is the one
    // whose warning is printed.
    for (const auto& r : ruins) {
        qputenv("ZUNA_CODCLI", r.cod);
        qputenv("ZUNA_CNPJ", r.cnpj);
        qputenv("ZUNA_SENHA", r.senha);
        TDadosCli outro;
        InteracaoConsole novo{[this](const QString& l) { linhas << l; }};
        EXPECT_FALSE(novo.PedeDadosCliente(outro));
        EXPECT_EQ(outro.Cod, 0);
        EXPECT_EQ(linhas.constLast(), QString::fromUtf8(r.aviso));
    }
    // No printed line may contain the password, in any letter case.
    for (const QString& l : linhas) {
        EXPECT_FALSE(l.contains(u"segredo9"_qs, Qt::CaseInsensitive)) << l.toStdString();
    }
}

} // namespace
