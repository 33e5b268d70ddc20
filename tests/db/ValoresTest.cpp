// Typed values through real statements: what goes in as a parameter comes back as the
// column's type, converted by the engine where the types differ.
#include "db/RotinasBanco.h"
#include "tests/common/ImprimeQt.h"
#include "tests/dbsupport/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

// A Currency from a decimal text, for the cases' exact values.
Currency Moeda(const char* texto) {
    return Currency::FromText(QString::fromLatin1(texto));
}

} // namespace

// Each case casts parameter V to a type in a one-row select and compares the whole Valor, type
// included. The rounding cases go half away from zero: 1.005 gives 1.01 and -2.125 gives -2.13.
TEST(Valores, ParametrosVoltamNoTipoDaColuna) {
    AmbienteBanco a;
    const QDateTime momento(QDate(2024, 2, 29), QTime(23, 59, 58, 120));
    struct Caso {
        const char* tipo;
        Valor entrada;
        Valor saida;
    } casos[] = {
        {"INTEGER", 42, 42},
        {"INTEGER", "17", 17},
        {"INTEGER", Moeda("2.5"), 3}, // the engine rounds half away from zero
        {"NUMERIC(15,2)", Moeda("1.005"), Moeda("1.01")},
        {"NUMERIC(15,2)", Moeda("-2.125"), Moeda("-2.13")},
        {"NUMERIC(15,4)", Moeda("12.3456"), Moeda("12.3456")},
        {"NUMERIC(15,2)", 7, Moeda("7")},
        {"NUMERIC(15,2)", "150.5", Moeda("150.5")},
        {"DOUBLE PRECISION", 0.1, 0.1},
        {"VARCHAR(40)", QString::fromUtf8("AÇÚCAR É €5 – “ok”"), QString::fromUtf8("AÇÚCAR É €5 – “ok”")},
        {"VARCHAR(10)", 25, "25"},
        {"CHAR(5)", "ab", "ab   "},
        {"VARCHAR(10)", "", ""},
        {"DATE", QDate(1858, 11, 17), QDate(1858, 11, 17)},
        {"DATE", QDate(2024, 12, 31), QDate(2024, 12, 31)},
        {"DATE", "2024-05-06", QDate(2024, 5, 6)},
        {"DATE", "", Valor()}, // an empty text is no date
        {"TIMESTAMP", momento, momento},
        {"TIMESTAMP", "2023-01-02 03:04:05", QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5))},
        {"TIME", QTime(10, 30), QTime(10, 30)},
        {"INTEGER", Valor(), Valor()},
        {"BOOLEAN", Valor::DeLogico(true), Valor::DeLogico(true)},
    };
    // One query is reused; it is closed after each case before its text changes.
    Consulta& q = a.dm.QryAux2;
    for (const Caso& c : casos) {
        q.SQL.SetText(QStringLiteral("SELECT CAST(:V AS %1) FROM RDB$DATABASE").arg(c.tipo));
        // Set off so CHAR(5) padding survives: "ab" comes back as "ab   ".
        q.AparaBrancos = false;
        q.ParamByName("V") = c.entrada;
        q.ExecQuery();
        EXPECT_EQ(q.Fields(0), c.saida) << c.tipo << " " << qPrintable(c.entrada.AsString()) << " -> "
                                        << qPrintable(q.Fields(0).AsString());
        q.Close();
    }
}

// "SPX" is longer than the UF column allows, so the update throws ErroBanco.
TEST(Valores, TextoLongoNaoCabeNaColuna) {
    AmbienteBanco a;
    GravaProduto(a.dm, {{"COD", 1}});
    Consulta& q = a.dm.QryExec;
    q.SQL.SetText("UPDATE PRODUTOS SET UF = :UF WHERE COD = 1");
    q.ParamByName("UF") = "SPX";
    EXPECT_THROW(q.ExecQuery(), ErroBanco);
    // The engine's message carries the value in the connection's character set.
    GetCampoSelect(a.dm, QString::fromUtf8("SELECT CAST('ÁGUA' AS INTEGER) FROM RDB$DATABASE"), 0);
    ASSERT_EQ(a.ui.Textos("ERRO").size(), 1);
    // The accented value reaches the message intact, quotes included.
    EXPECT_TRUE(a.ui.Textos("ERRO")[0].contains(QString::fromUtf8("\"ÁGUA\"")))
        << qPrintable(a.ui.Textos("ERRO")[0]);
    // The failed statement's transaction is rolled back before the same query is run again with a
    // fitting value.
    a.dm.TransWrite.Rollback();
    q.ParamByName("UF") = "SP";
    q.ExecQuery();
    // Committed, the value is visible to GetCampoSelect's read.
    EXPECT_EQ(q.RowsAffected(), 1);
    a.dm.TransWrite.Commit();
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT UF FROM PRODUTOS", "").AsString(), "SP");
}
