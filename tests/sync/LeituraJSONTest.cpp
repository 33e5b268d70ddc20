// How a member of a server record reads as text, integer or decimal, and the reply's bytes.
#include "sync/LeituraJSON.h"
#include "sync/DocumentoTabela.h"
#include "sync/SituacaoTributaria.h"
#include "sync/TextoParaValor.h"
#include "tests/common/ImprimeQt.h"
#include "tests/support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

namespace {

// Sentinel that Le returns for any ErroLeituraJSON, compared like any other expected string.
constexpr const char* Erro = "<erro>";

// Reads member V of {"V": valor} the way asked; an error as "<erro>".
QString Le(const char* valor, char como) {
    static const CamposJSON campos = {"V"};
    // MontaDocumentoTabela wraps the array under table name T, which Abre must be given back; W
    // follows V, so V's value must end cleanly at the comma.
    const QByteArray doc = MontaDocumentoTabela("[{\"V\":" + QByteArray(valor) + ",\"W\":1}]", "T");
    TabelaJSON tabela;
    RegistroJSON r(campos);
    try {
        tabela.Abre(doc, "T");
        if (!tabela.Proximo(r)) return "<sem registro>";
        // 't' reads as text, 'i' as integer, and anything else as a decimal shown with four
        // places.
        if (como == 't') return r.Texto(0);
        if (como == 'i') return QString::number(r.Inteiro(0));
        return r.Decimal(0).ToText(4);
    } catch (const ErroLeituraJSON&) {
        return Erro;
    }
}

TEST(LeituraJSON, TextoInteiroEDecimal) {
    const struct {
        const char* valor;
        const char *texto, *inteiro, *decimal;
    } casos[] = {
        {"12.50", "12.50", Erro, "12.5000"},
        {"12", "12", "12", "12.0000"},
        {"-3", "-3", "-3", "-3.0000"},
        {"1.5e2", "1.5e2", Erro, "150.0000"},
        {"12.0", "12.0", Erro, "12.0000"},
        {"3000000000", "3000000000", Erro, "3000000000.0000"},
        {"\"12\"", "12", "12", "12.0000"},
        {"\" 12 \"", " 12 ", "12", "12.0000"},
        {"\"12,5\"", "12,5", Erro, "12.5000"},
        {"\"1.234,56\"", "1.234,56", Erro, "0.0000"},
        {"\"0.00005\"", "0.00005", Erro, "0.0000"},
        {"\"0.00015\"", "0.00015", Erro, "0.0002"},
        {"\"S\"", "S", Erro, "0.0000"},
        {"\"\"", "", Erro, "0.0000"},
        {"null", "", Erro, "0.0000"},
        {"true", "true", Erro, "0.0000"},
        {"{\"a\":1}", Erro, Erro, Erro},
        {"[1]", Erro, Erro, Erro},
        {"\"a\\\"b\\\\c\\u00e7\"", "a\"b\\cç", Erro, "0.0000"},
        {"12x", Erro, Erro, Erro},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Le(c.valor, 't'), c.texto) << c.valor;
        EXPECT_EQ(Le(c.valor, 'i'), c.inteiro) << c.valor;
        EXPECT_EQ(Le(c.valor, 'd'), c.decimal) << c.valor;
    }
}

TEST(LeituraJSON, MembroAusenteDocumentoERegistro) {
    static const CamposJSON campos = {"A", "B"};
    RegistroJSON r(campos);
    TabelaJSON tabela;
    // Windows-1252 bytes: ç, the euro sign, and a byte with no character of its own.
    const QByteArray doc = MontaDocumentoTabela("[{\"A\":\"\xE7\x80\x81\"},{}]", "T");
    tabela.Abre(doc, "T");
    ASSERT_TRUE(tabela.Proximo(r));
    EXPECT_EQ(r.Texto(0), QString::fromUtf16(u"ç€\u0081"));
    // B is absent from the first record: Texto throws, whereas Tem reports absence without
    // throwing.
    EXPECT_THROW(r.Texto(1), ErroLeituraJSON);
    ASSERT_TRUE(tabela.Proximo(r));
    EXPECT_FALSE(r.Tem(0));
    EXPECT_FALSE(tabela.Proximo(r));

    // Both replies have a valid first record and a syntax error after it, so the fault surfaces on
    // the second Proximo, not at Abre.
    for (const char* resposta : {"[{\"A\":1},{\"A\" 2}]", "[{\"A\":1} {\"A\":2}]"}) {
        const QByteArray quebrado = MontaDocumentoTabela(resposta, "T");
        TabelaJSON t;
        t.Abre(quebrado, "T");
        EXPECT_TRUE(t.Proximo(r)) << resposta;
        EXPECT_THROW(t.Proximo(r), ErroLeituraJSON) << resposta;
    }
    TabelaJSON outra;
    EXPECT_THROW(outra.Abre(MontaDocumentoTabela("[]", "T"), "X"), ErroLeituraJSON);
}

// Either a comma or a point works as the decimal separator, but not both; spaces are trimmed, an
// exponent is accepted and unparsable text gives zero. Both overloads must agree.
TEST(TextoParaValor, PontoOuVirgula) {
    const struct {
        const char16_t* texto;
        const char* valor;
    } casos[] = {{u"12.5", "12.50"},   {u"12,5", "12.50"}, {u"1.234,56", "0.00"}, {u"", "0.00"},
                 {u"palavra", "0.00"}, {u" 7 ", "7.00"},   {u"-0,5", "-0.50"},    {u"1e2", "100.00"}};
    for (const auto& c : casos) {
        const QString t = QString::fromUtf16(c.texto);
        EXPECT_EQ(TextoParaValor(QStringView(t)).ToText(), c.valor) << t.toStdString();
        EXPECT_EQ(TextoParaValor(std::string_view(t.toStdString())).ToText(), c.valor) << t.toStdString();
    }
    EXPECT_EQ(TextoParaInteiro(u" 42 "), 42);
    EXPECT_EQ(TextoParaInteiro(u"4x"), 0);
}

// Without its origin digit, a three-digit code keeps its last two characters and a four-digit one
// its last three. A two-digit code is reported but kept, and a five-digit one yields 234 with both
// complaints. Only 10 and 201 carry tax in the operation; 60 and 500 carry it only with the
// earlier-tax flag.
TEST(SituacaoTributaria, CodigosSemOrigemEMensagens) {
    const struct {
        const char* codigo;
        int produto;
        const char* semOrigem;
        bool naOperacao, comAnterior;
        QString mensagem;
    } casos[] = {
        {"010", 0, "10", true, true, ""},
        {"060", 0, "60", false, true, ""},
        {"260", 0, "60", false, true, ""},
        {"1201", 0, "201", true, true, ""},
        {"1500", 0, "500", false, true, ""},
        {"040", 0, "40", false, false, ""},
        {"005", 0, "05", false, false, "-> CST \"005\" Inválido! GetCstCsosnSemOrigem()\r"},
        {"10", 7, "10", true, true, "-> CST \"10\" Tamanho Inválido! Produto 7, GetCstCsosnSemOrigem()\r"},
        {"12345", 0, "234", false, false,
         "-> CST \"12345\" Tamanho Inválido! GetCstCsosnSemOrigem()\r-> CST \"12345\" Inválido! "
         "GetCstCsosnSemOrigem()\r"},
    };
    for (const auto& c : casos) {
        QString mensagem, semOrigem;
        GetCstCsosnSemOrigem(c.codigo, mensagem, c.produto, semOrigem);
        EXPECT_EQ(semOrigem, c.semOrigem) << c.codigo;
        EXPECT_EQ(mensagem, c.mensagem) << c.codigo;
        InteracaoRoteirizada ui;
        // Each TemST call shows the message as an error box, so an invalid code produces two
        // identical boxes.
        EXPECT_EQ(TemST(c.codigo, false, c.produto, ui), c.naOperacao) << c.codigo;
        EXPECT_EQ(TemST(c.codigo, true, c.produto, ui), c.comAnterior) << c.codigo;
        const QStringList caixas =
            c.mensagem.isEmpty() ? QStringList() : QStringList({c.mensagem, c.mensagem});
        EXPECT_EQ(ui.Textos("ERRO"), caixas) << c.codigo;
    }
}

} // namespace
