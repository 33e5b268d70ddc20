// Statement texts: :NAME parameters become positions; a schema script splits into statements.
#include "db/ParametrosSql.h"
#include "tests/common/ImprimeQt.h"
#include "tools/criabanco/CriaBanco.h"
#include <gtest/gtest.h>

// Each :NAME becomes "?" and its name is recorded upper-cased, in order, with repeats kept. Names
// in single- or double-quoted text and in comments are left alone. An EXECUTE BLOCK converts only
// its header, and a trigger body is left as it is.
TEST(ConverteParametros, SoNomesForaDeLiteraisComentariosECorpos) {
    struct Caso {
        const char* sql;
        const char* texto;
        QStringList nomes;
    } casos[] = {
        {"UPDATE P SET QNT = :QNT WHERE COD = :OLD_COD",
         "UPDATE P SET QNT = ? WHERE COD = ?",
         {"QNT", "OLD_COD"}},
        {"SELECT * FROM P WHERE A = :cod OR B = :COD",
         "SELECT * FROM P WHERE A = ? OR B = ?",
         {"COD", "COD"}},
        {"SELECT ':X', \":Y\" FROM P -- :Z\nWHERE /* :W */ A=:V",
         "SELECT ':X', \":Y\" FROM P -- :Z\nWHERE /* :W */ A=?",
         {"V"}},
        {"SELECT 'it''s :X' FROM P WHERE A = :A", "SELECT 'it''s :X' FROM P WHERE A = ?", {"A"}},
        {"SELECT CAST('10:30' AS TIME) FROM RDB$DATABASE",
         "SELECT CAST('10:30' AS TIME) FROM RDB$DATABASE",
         {}},
        {"EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER; BEGIN I = :N; END",
         "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER; BEGIN I = :N; END",
         {"N"}},
        {"CREATE TRIGGER T FOR P AS BEGIN NEW.A = :B; END",
         "CREATE TRIGGER T FOR P AS BEGIN NEW.A = :B; END",
         {}},
    };
    for (const Caso& c : casos) {
        // texto and nomes line up: the i-th "?" takes the value of the i-th name.
        const SqlPosicional r = ConverteParametros(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto)) << c.sql;
        EXPECT_EQ(r.nomes, c.nomes) << c.sql;
    }
}

TEST(ComandosDoEsquema, SeparaPeloTerminadorQueSetTermMuda) {
    // Semicolons sit in a comment, in a literal and inside the trigger body; only the current
    // terminator ends a statement.
    const QString script =
        QStringLiteral("/* header; with a semicolon */\n"
                       "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
                       "-- a comment; also\n"
                       "CREATE SEQUENCE S;\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER T FOR A AFTER DELETE AS\nBEGIN\n  DELETE FROM B; -- ;\nEND^\n"
                       "SET TERM ; ^\n"
                       "CREATE TABLE B (Y INTEGER)\n");
    // Comments between statements are dropped and terminators removed. The SET TERM lines do not
    // appear, and the last statement counts even with no terminator.
    const QStringList esperados = {
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';')",
        "CREATE SEQUENCE S",
        "CREATE TRIGGER T FOR A AFTER DELETE AS\nBEGIN\n  DELETE FROM B; -- ;\nEND",
        "CREATE TABLE B (Y INTEGER)",
    };
    EXPECT_EQ(ComandosDoEsquema(script), esperados);
}
