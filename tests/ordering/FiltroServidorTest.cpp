// The server's product condition: ordinary conditions pass unchanged, anything that could make
// the statement do something else is refused.
#include "ordering/FiltroServidor.h"
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* filtro;
    bool aceito;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.filtro;
}

class Filtro : public ::testing::TestWithParam<Caso> {};

// Each case is a condition text and whether FiltroProdAceito must accept it.
TEST_P(Filtro, Gramatica) {
    EXPECT_EQ(FiltroProdAceito(QString::fromUtf8(GetParam().filtro)), GetParam().aceito) << GetParam().filtro;
}

// Accepted: a leading AND in any case, NOT, IN lists, LIKE, BETWEEN with a negative bound,
// STARTING WITH, and CONTAINING with a doubled quote inside a string. CR, LF and tab count as
// spacing, != is allowed, and so is a column qualified by PRODUTOS. Parentheses may wrap a
// condition.
INSTANTIATE_TEST_SUITE_P(
    Aceitos, Filtro,
    ::testing::Values(Caso{"AND FABRICANTE <> 'EMS'", true}, Caso{"and codgrupo in (1, 2,3)", true},
                      Caso{"And (CONTROLADO IS NULL OR CONTROLADO <> 'S')", true},
                      Caso{"AND NOT (PRODUTOS.CODCATEGORIA = 7) AND PRECOFINAL >= 0.01", true},
                      Caso{"AND NOME NOT LIKE '%AMOSTRA%'", true}, Caso{"AND QNTMAX BETWEEN -1 AND 10", true},
                      Caso{"AND UF STARTING WITH 'S' AND NOME CONTAINING 'it''s'", true},
                      Caso{"AND\r\n(ESTOQUE>=0)\tAND COD!=5", true}, Caso{"AND COD NOT IN ('1')", true}));

// Refused: statement ends and comments, subqueries, unknown columns or other tables' columns,
// function calls, and unbalanced quotes or parentheses. Also refused: quoted identifiers, other
// literal forms, exponents, concatenation, a parenthesised value, a trailing AND and non-ASCII
// spacing.
INSTANTIATE_TEST_SUITE_P(
    Recusados, Filtro,
    ::testing::Values(
        Caso{"FABRICANTE <> 'EMS'", false}, // no leading AND: not a condition to append
        Caso{"OR 1=1", false}, Caso{"AND", false}, Caso{"AND COD = 1;", false},
        Caso{"AND COD = 1; DELETE FROM PRODUTOS", false}, Caso{"AND COD = 1 -- x", false},
        Caso{"AND COD = 1 /* x */", false}, Caso{"AND COD IN (SELECT COD FROM PEDITENS)", false},
        Caso{"AND SENHA = 'x'", false}, // not a column of PRODUTOS
        Caso{"AND PEDIDOS.COD_PED = 1", false}, Caso{"AND COD = GEN_ID(ID_PEDIDO, 1)", false},
        Caso{"AND NOME = 'abc", false}, Caso{"AND NOME = 'a'' OR ''1''=''1", false},
        Caso{"AND \"NOME\" = 'a'", false}, Caso{"AND NOME = q'{a}'", false}, Caso{"AND NOME = x'41'", false},
        Caso{"AND NOME = _WIN1252 'a'", false}, Caso{"AND COD = 1e5", false}, Caso{"AND COD = 1 || 2", false},
        Caso{"AND COD = (1)", false}, Caso{"AND COD = 1 UNION SELECT 1 FROM RDB$DATABASE", false},
        Caso{"AND (COD = 1", false}, Caso{"AND COD = 1)", false}, Caso{"AND COD = 1 AND", false},
        Caso{"AND COD = 1\u00a0", false}, Caso{"AND COD\u2028= 1", false}));

// A hundred thousand nested parentheses or NOTs must be refused without exhausting the stack,
// while twenty nested parentheses are still accepted.
TEST(FiltroProfundo, AninhamentoExcessivoRecusadoSemEstourarPilha) {
    const int n = 100000;
    EXPECT_FALSE(FiltroProdAceito("AND " + QString(n, '(') + "COD=1" + QString(n, ')')));
    EXPECT_FALSE(FiltroProdAceito("AND " + QString("NOT ").repeated(n) + "COD=1"));
    EXPECT_TRUE(FiltroProdAceito("AND " + QString(20, '(') + "COD=1" + QString(20, ')')));
}

} // namespace
