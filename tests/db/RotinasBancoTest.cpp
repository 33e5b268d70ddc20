// The helper routines: statements in their own transactions, generators, single values, and
// the SQL fragments built from texts and dates.
#include "db/RotinasBanco.h"
#include "tests/common/ImprimeQt.h"
#include "tests/dbsupport/BancoTeste.h"
#include <gtest/gtest.h>

// Every call runs in a new transaction and returns the rows affected: 0 for DDL or no match, -1 on
// any error. The table is ordered: with rows 1 and 2, the first UPDATE hits 2, the DELETE removes
// row 2, and the INSERT of COD 1 fails.
TEST(ExecuteSQL, ContaLinhasComitaEReportaErroComNomeDaTransacao) {
    AmbienteBanco a;
    // Baseline count of the connection's dependents. Each call must end with the same count, so
    // everything it creates is released on success and on failure alike.
    const size_t dependentes = a.dm.DB.QuantidadeDependentes();
    GravaProduto(a.dm, {{"COD", 1}});
    GravaProduto(a.dm, {{"COD", 2}});
    struct Caso {
        const char* sql;
        int resultado;
    } casos[] = {
        {"UPDATE PRODUTOS SET QNT = 3", 2},         {"UPDATE PRODUTOS SET QNT = 3 WHERE COD = 99", 0},
        {"DELETE FROM PRODUTOS\nWHERE COD = 2", 1}, {"CREATE SEQUENCE GERADOR_TESTE", 0},
        {"UPDATE PRODUTOS SET NADA = 1", -1},       {"INSERT INTO PRODUTOS (COD) VALUES (1)", -1},
    };
    // ContTrans goes up on every call, failing ones too, and the error message ends with the name
    // built from it.
    uint64_t ultimaTrans = a.dm.ContTrans;
    for (const Caso& c : casos) {
        // erro starts non-empty, so the success branch proves that ExecuteSQL clears it.
        QString erro = "anterior";
        EXPECT_EQ(ExecuteSQL(a.dm, c.sql, erro), c.resultado) << c.sql;
        EXPECT_GT(a.dm.ContTrans, ultimaTrans);
        ultimaTrans = a.dm.ContTrans;
        if (c.resultado < 0) {
            EXPECT_TRUE(erro.startsWith("ExecuteSQL = ")) << qPrintable(erro);
            // The transaction name follows a "\r" at the very end of the message, e.g.
            // "...\rTrans:NewTrans7" when the counter is 7.
            EXPECT_TRUE(erro.endsWith("\rTrans:NewTrans" + QString::number(ultimaTrans))) << qPrintable(erro);
        } else {
            EXPECT_EQ(erro, "") << c.sql;
        }
        // Everything the call made is gone, whatever happened.
        EXPECT_EQ(a.dm.DB.QuantidadeDependentes(), dependentes) << c.sql;
    }
    // Committed: the read transaction sees it.
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT SUM(QNT) FROM PRODUTOS", 0).AsInteger(), 3);
}

TEST(ExecuteSQL, ConflitoComTransacaoNowaitVoltaNaHoraComoErro) {
    AmbienteBanco a;
    GravaProduto(a.dm, {{"COD", 1}});
    // The grid's write transaction holds an uncommitted change of the row.
    a.dm.QryExec.SQL.SetText("UPDATE PRODUTOS SET QNT = 1 WHERE COD = 1");
    a.dm.QryExec.ExecQuery();

    QString erro;
    // The helper's own transaction does not wait on the lock: it returns -1 at once, and the
    // engine reports a lock conflict or a deadlock.
    EXPECT_EQ(ExecuteSQL(a.dm, "UPDATE PRODUTOS SET QNT = 0", erro), -1);
    EXPECT_TRUE(erro.contains("lock conflict") || erro.contains("deadlock")) << qPrintable(erro);

    // Once the holder commits, the same statement goes through and touches the one row.
    a.dm.TransWrite.Commit();
    EXPECT_EQ(ExecuteSQL(a.dm, "UPDATE PRODUTOS SET QNT = 0", erro), 1) << qPrintable(erro);
}

// GeraID advances the named generator by the given step, returns the new value and commits it in a
// transaction of its own.
TEST(GeraID, SequenciaComitadaMesmoQuandoQuemPediuDesiste) {
    AmbienteBanco a;
    EXPECT_EQ(GeraID(a.dm, "ID_PEDIDO", 1), 1);
    EXPECT_EQ(GeraID(a.dm, "ID_PEDIDO", 1), 2);
    // A rollback of the write transaction does not undo the values already handed out.
    a.dm.TransWrite.StartTransaction();
    a.dm.TransWrite.Rollback();
    // Step 10 from 2 gives 12.
    EXPECT_EQ(GeraID(a.dm, "ID_PEDIDO", 10), 12);
    // GEN_ID with step 0 reads the current value without advancing it.
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT GEN_ID(ID_PEDIDO, 0) FROM RDB$DATABASE", 0).AsInteger(), 12);

    const size_t dependentes = a.dm.DB.QuantidadeDependentes();
    // An unknown generator throws ErroBanco, and the dependents count shows nothing was left
    // behind.
    EXPECT_THROW(GeraID(a.dm, "GERADOR_INEXISTENTE", 1), ErroBanco);
    EXPECT_EQ(a.dm.DB.QuantidadeDependentes(), dependentes);
}

// GetCampoSelect gives the first column of the first row. No row or NULL gives the default, and a
// failing statement gives an empty text plus one ERRO message.
TEST(GetCampoSelect, PadraoVazioOuErroComCaixa) {
    AmbienteBanco a;
    GravaProduto(a.dm, {{"COD", 5}, {"NOME", "AAS  "}, {"PRECOFINAL", Currency::FromInt(3)}});
    struct Caso {
        const char* sql;
        Valor padrao;
        Valor esperado;
    } casos[] = {
        {"SELECT COD FROM PRODUTOS", 0, 5},
        {"SELECT COD FROM PRODUTOS WHERE COD = 9", 0, 0},
        {"SELECT QNT FROM PRODUTOS", -1, -1}, // NULL gives the default
        {"SELECT NOME FROM PRODUTOS", "", "AAS  "},
        {"SELECT CAST(PRECOFINAL AS CHAR(18)) FROM PRODUTOS", "", "3.00"},
        {"SELECT PRECOFINAL FROM PRODUTOS", 0, Currency::FromInt(3)},
        {"   ", 7, ""},
    };
    // Both text and type are compared, so a default of 0 must come back as an integer, not as "0".
    for (const Caso& c : casos) {
        const Valor v = GetCampoSelect(a.dm, c.sql, c.padrao);
        EXPECT_EQ(v.AsString(), c.esperado.AsString()) << c.sql;
        EXPECT_EQ(v.Tipo(), c.esperado.Tipo()) << c.sql;
    }
    // None of the cases above, including the blank statement, shows a message.
    EXPECT_TRUE(a.ui.mensagens.empty()) << qPrintable(a.ui.Historico());

    // A bad statement gives a Texto value even though the default is an integer.
    const Valor v = GetCampoSelect(a.dm, "SELECT X FROM Y", 0);
    EXPECT_EQ(v.Tipo(), TipoValor::Texto);
    EXPECT_EQ(v.AsString(), "");
    ASSERT_EQ(a.ui.Textos("ERRO").size(), 1);
    EXPECT_TRUE(a.ui.Textos("ERRO")[0].startsWith("Erro no Sql do GetCampoSelect: SELECT X FROM Y\r"));
}

TEST(GetCampoSelect, TextoVazioNaoTocaOBanco) {
    InteracaoRoteirizada ui;
    Contexto ctx(ui);
    // The empty statement returns before any query runs, so an unconnected module is enough here.
    TDM dm(ctx); // never connected
    EXPECT_EQ(GetCampoSelect(dm, "", 1).AsString(), "");
    EXPECT_TRUE(ui.mensagens.empty());
}

// Without a "%" in it, the text loses its quotes, is split into words, and each word is
// capitalized between wildcards. "  d'agua   oxigenada " becomes '%Dagua%Oxigenada%%'. With a "%"
// it is used as typed, only doubling quotes; tamanhoMax 4 cuts "paracetamol" to "Para".
TEST(SQLLike, MontaPadraoSemAspasComCuringasEntrePalavras) {
    struct Caso {
        const char* texto;
        int tamanhoMax;
        const char* fragmento;
    } casos[] = {
        {"dipirona", 0, " COLLATE WIN_PTBR LIKE '%Dipirona%' "},
        {"  d'agua   oxigenada ", 0, " COLLATE WIN_PTBR LIKE '%Dagua%Oxigenada%%' "},
        {"soro%", 0, " COLLATE WIN_PTBR LIKE 'soro%' "},
        {"%fisio%", 0, " COLLATE WIN_PTBR LIKE '%fisio%' "},
        {"o'%", 0, " COLLATE WIN_PTBR LIKE 'o''%' "},
        {"paracetamol", 4, " COLLATE WIN_PTBR LIKE '%Para%' "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SQLLike(QString::fromUtf8(c.texto), c.tamanhoMax), QString::fromUtf8(c.fragmento))
            << c.texto;
}

TEST(SQLData, DatasComoTextoOuNulo) {
    const QDateTime dh(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(SQLData(dh), "2024-03-05");
    EXPECT_EQ(SQLData(QDate(1999, 12, 31)), "1999-12-31");
    EXPECT_EQ(SQLDataHora(dh), "2024-03-05 07:08:09");
    EXPECT_EQ(SQLHora(dh), "07:08:09");
    // An invalid date, date-time or time gives " NULL ", spaces included, so it can be spliced
    // into a statement unquoted.
    for (const QString& r :
         {SQLData(QDateTime()), SQLData(QDate()), SQLDataHora(QDateTime()), SQLHora(QDateTime())})
        EXPECT_EQ(r, " NULL ");
    // TextoSQL quotes the text and doubles its single quotes.
    EXPECT_EQ(TextoSQL("E12'3"), "'E12''3'");
}
