// The product list's statement, line by line, for each mode, search kind and filter.
#include "ordering/SelectProdutos.h"
#include "ordering/ModosListagem.h"
#include "tests/common/ImprimeQt.h"
#include <gtest/gtest.h>

namespace {

// Checks MontaSelectProdutos line by line. Each case builds a PesquisaProdutos and expects the
// exact list of statement lines. The list starts with Base, has any search, mode or server-filter
// lines next, then the stock condition when it applies, and ends with an ordering. Base, Estoque
// and PorNome are the lines most cases share.
const QString Base = "SELECT * From PRODUTOS where STATUS = 1";
// Present when the stock flag is set, unless the text is all digits; the QNT > 0 branch keeps
// products that have a typed quantity even at zero stock.
const QString Estoque = "And ((ESTOQUE > 0) OR ((QNT > 0)) )";
const QString PorNome = "Order by Nome";

// One search paired with the exact lines it must produce.
struct Caso {
    const char* nome;
    PesquisaProdutos pesquisa;
    QStringList linhas;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class MontaSelect : public ::testing::TestWithParam<Caso> {};

// Compares the whole list, so an extra, missing or reordered line fails.
TEST_P(MontaSelect, LinhasExatas) {
    EXPECT_EQ(MontaSelectProdutos(GetParam().pesquisa), GetParam().linhas);
}

// The argument order differs from the aggregate's: `id` comes before `filtro` here but after it in
// the braces. The id defaults to "KA".
PesquisaProdutos P(const char* texto, int modo, bool estoque = true, const char* id = "KA",
                   const char* filtro = "") {
    return {QString::fromUtf8(texto), modo, estoque, QString::fromUtf8(filtro), QString::fromLatin1(id)};
}

// Name text is trimmed, its quotes dropped, its first letter raised and its spaces turned into %,
// so " dipirona " becomes '%Dipirona%'. Text with its own % gets no leading %. All-digit text with
// 8 or 13 digits searches CODBARRA. Other all-digit text searches COD and gives 1=0 when the value
// passes 2147483647. Order mode ignores name text. Promotion ordering depends on the id. A server
// filter loses its leading AND and is bracketed.
INSTANTIATE_TEST_SUITE_P(
    Casos, MontaSelect,
    ::testing::Values(
        Caso{"todos_sem_texto", P("", ModoTodos), {Base, Estoque, PorNome}},
        Caso{"todos_sem_estoque", P("   ", ModoTodos, false), {Base, PorNome}},
        Caso{"nome_uma_palavra",
             P(" dipirona ", ModoTodos),
             {Base, "and (NOMECOMPLETO  COLLATE WIN_PTBR LIKE '%Dipirona%' )", Estoque, PorNome}},
        Caso{"nome_duas_palavras_aspas",
             P("d'ipi   500", ModoTodos),
             {Base, "and (NOMECOMPLETO  COLLATE WIN_PTBR LIKE '%Dipi%500%' )", Estoque, PorNome}},
        Caso{"nome_com_porcento",
             P("ab%c", ModoTodos, false),
             {Base, "and (NOMECOMPLETO  COLLATE WIN_PTBR LIKE 'ab%c%' )", PorNome}},
        Caso{
            "codigo_7_digitos_ignora_estoque", P("1234567", ModoTodos), {Base, "and (COD=1234567)", PorNome}},
        Caso{"barras_8_digitos", P("12345678", ModoTodos), {Base, "and (CODBARRA='12345678')", PorNome}},
        Caso{"barras_13_digitos",
             P("7891234567890", ModoTodos),
             {Base, "and (CODBARRA='7891234567890')", PorNome}},
        Caso{"codigo_14_digitos_grande_demais", P("78912345678901", ModoTodos), {Base, "and (1=0)", PorNome}},
        Caso{"codigo_14_digitos_com_zeros",
             P("00000000000123", ModoTodos),
             {Base, "and (COD=00000000000123)", PorNome}},
        Caso{"codigo_maior_inteiro_exato",
             P("00000000000002147483647", ModoTodos),
             {Base, "and (COD=2147483647)", PorNome}},
        Caso{"codigo_30_digitos",
             P("999999999999999999999999999999", ModoTodos),
             {Base, "and (1=0)", PorNome}},
        Caso{"digitos_com_espaco_sao_nome",
             P("12 34", ModoTodos),
             {Base, "and (NOMECOMPLETO  COLLATE WIN_PTBR LIKE '%12%34%' )", Estoque, PorNome}},
        Caso{"promocao_ka",
             P("", ModoPromocao),
             {Base, "And EMPROMOCAO = 'S' ", Estoque, "Order by DATAFINALPROMO, Nome"}},
        Caso{"promocao_kd_com_nome",
             P("a", ModoPromocao, true, "KD"),
             {Base, "and (NOMECOMPLETO  COLLATE WIN_PTBR LIKE '%A%' )", "And EMPROMOCAO = 'S' ", Estoque,
              "Order by QntMax DESC, Nome"}},
        Caso{"pedido_ignora_texto", P("dipirona", ModoPedido), {Base, "And (QNT > 0)", Estoque, PorNome}},
        Caso{"pedido_texto_digitos_sem_estoque", P("123", ModoPedido), {Base, "And (QNT > 0)", PorNome}},
        Caso{"pedido_kd_ordem_por_nome", P("", ModoPedido, false, "KD"), {Base, "And (QNT > 0)", PorNome}},
        Caso{"filtro_do_servidor_segunda_linha",
             P("", ModoTodos, true, "KA", "AND FABRICANTE <> 'X'"),
             {Base, "AND (FABRICANTE <> 'X')", Estoque, PorNome}},
        // Bracketed whole, so a top-level OR stays inside it.
        Caso{"filtro_do_servidor_entre_parenteses",
             P("", ModoTodos, false, "KA", "  and COD = 1 OR STATUS = 0"),
             {Base, "AND (COD = 1 OR STATUS = 0)", PorNome}}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
