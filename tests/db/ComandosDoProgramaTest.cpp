// The statements the rest of the program runs, exactly as it writes them, against the schema.
#include "db/RotinasBanco.h"
#include "tests/common/ImprimeQt.h"
#include "tests/dbsupport/BancoTeste.h"
#include <gtest/gtest.h>

TEST(ComandosDoPrograma, TodosRodamNoEsquema) {
    // Each text must match what the program issues character for character, line breaks and
    // spacing included, because the check is that those exact strings parse and run.
    const char* comandos[] = {
        "SELECT Sum(SUBTOTAL), Count(*), sum(QNT*VLRST) FROM PRODUTOS WHERE QNT>0",
        "SELECT 1 FROM PRODUTOS WHERE (QNT>0) and (Qntmax>0) and (QNT>Qntmax)",
        "SELECT 1 FROM PRODUTOS WHERE (QNT>0) and (ESTOQUE2='Falta')",
        "SELECT First 1 1 from PEDIDOS p where cast(p.DTHR_PED as date) = CURRENT_DATE and p.STATUS_PED >= 0",
        "SELECT 1 FROM PRODUTOS WHERE (QNT>0) and (QNT>Estoque)",
        "SELECT * From PRODUTOS where STATUS = 1\nAnd EMPROMOCAO = 'S' \nAnd ((ESTOQUE > 0) OR ((QNT > 0)) "
        ")\n"
        "Order by QntMax DESC, Nome",
        "SELECT * From PRODUTOS where STATUS = 1\nand (CODBARRA='7891234567890')\nOrder by DATAFINALPROMO, "
        "Nome",
        "INSERT INTO PEDITENS (CODPED_PI,CODPROD_PI,QNT_PI,QNTAT_PI,PRECO_PI,PRECOAT_PI,SUBTOTAL_PI,ST_PI)\n"
        "SELECT 9, P.COD, QNT, null, P.PRECOFINAL, null, (P.QNT * P.PRECOFINAL), (P.QNT * P.VLRST)\n"
        "FROM PRODUTOS P\nWHERE (Coalesce(QNT,0)>0) and (coalesce(P.PRECOFINAL,0) >0)",
        "select Sum(SUBTOTAL_PI) as Total ,sum(ST_PI) as ST\nfrom PEDITENS P\nwhere p.CODPED_PI = 9",
        "INSERT INTO PEDIDOS (COD_PED, CODCLI, NTERM_PED, "
        "DTHR_PED,TOTAL_PED,TOTALAT_PED,TOTALNT_PED,STATUS_PED,"
        "CHAVENFE_PED,CODNF_PED, ST_PED, CODPGTO_PED, OBS_PED, CONDPGTO_PED)\n"
        "VALUES (:CODPED, :CODCLI, :NTERM, CURRENT_TIMESTAMP, :TOTAL, NULL, NULL, 0, NULL, NULL, :TOTST, "
        ":CODCPGTO, "
        ":OBS, :CONDPGTO)",
        "Update PRODUTOS set QNT=0",
        "SELECT COD_PED FROM PEDIDOS WHERE STATUS_PED = 0 AND COALESCE(IDPEDIDOWEB_PED, '') = ''",
        "SELECT COD_PED, IDPEDIDOWEB_PED FROM PEDIDOS P\nWHERE STATUS_PED = 1 and "
        "CHAR_LENGTH(IDPEDIDOWEB_PED) > 5\n"
        "and (DTHR_PED > (CURRENT_DATE-15))",
        "UPDATE PEDIDOS P\nSET P.STATUS_PED = :STATUS,\nP.TOTALAT_PED = :TOTATPED,\nP.ST_PED = :ST,\n"
        "P.TOTALNT_PED = :TOTALNT_PED,\nP.CODNF_PED = :CODNF,\nP.CHAVENFE_PED = :CHAVENFE\nWHERE P.COD_PED = "
        ":CODPED",
        "UPDATE PEDITENS P SET \nP.QNTAT_PI = :QNT, \nP.PRECOAT_PI = :PRECO, \nP.SUBTOTAL_PI = :SUBTOTAL_PI\n"
        "WHERE (P.CODPED_PI = :CODPED) AND (P.CODPROD_PI = :CODPR)",
        "SELECT * From PEDIDOS\nwhere DTHR_PED >= '25.12.2023'\nand STATUS_PED = 1\nORDER BY COD_PED",
        "UPDATE PEDIDOS SET STATUS_PED = 0 WHERE STATUS_PED = 1 AND COD_PED = 9",
        "Update PEDIDOS SET Status_Ped= -1 Where Status_Ped = 0 and Cod_Ped=9",
        "Delete From Pedidos Where (Not Status_PED in (-1,0,1))",
        "Delete From Pedidos Where (DTHR_PED < (CURRENT_DATE-30))",
        "UPDATE PRODUTOS SET STATUS =0",
        "DELETE FROM PRODUTOS WHERE STATUS =0",
        "DELETE FROM CONDPGTO",
        "Delete From Produtos",
    };
    // One environment is shared by every statement, so rows written by an earlier statement are
    // seen by the later ones.
    AmbienteBanco a;
    Consulta& q = a.dm.QryExec;
    for (const char* sql : comandos) {
        q.SQL.SetText(QString::fromUtf8(sql));
        // Every named parameter, such as :CODPED or :TOTAL, gets 9. That lets each parameterised
        // statement execute, and it matches the literal order number 9 used by the other
        // statements.
        for (const QString& p : q.ParamNames())
            q.ParamByName(p) = 9; // converts to each column's type
        // Streaming the text into the failure names the statement that threw.
        EXPECT_NO_THROW(q.ExecQuery()) << sql;
        // The query is closed before its text is replaced for the next statement.
        q.Close();
    }
    // Nothing the statements wrote, deletes included, is kept.
    a.dm.TransWrite.Rollback();
}

TEST(ComandosDoPrograma, ArquivoDeEnvioLeValoresComoOBancoOsEscreve) {
    AmbienteBanco a;
    Consulta& ins = a.dm.QryExecPed;
    // IDPEDIDOWEB_PED is non-empty and STATUS_PED is 0, so the row matches the WHERE clause of the
    // send-file query below.
    ins.SQL.SetText("INSERT INTO PEDIDOS (COD_PED, NTERM_PED, DTHR_PED, TOTAL_PED, ST_PED, STATUS_PED, "
                    "IDPEDIDOWEB_PED) VALUES (:CODPED, :NTERM, CURRENT_TIMESTAMP, :TOTAL, :TOTST, 0, "
                    "'EABCDEFGHI000001')");
    ins.ParamByName("CODPED") = 1;
    ins.ParamByName("NTERM") = 7;
    ins.ParamByName("TOTAL") = Currency::FromText("33.5");
    // ST_PED keeps two decimals, so 2.004 is stored as 2.00, as the check on ST_PED shows.
    ins.ParamByName("TOTST") = Currency::FromText("2.004");
    ins.ExecQuery();
    // The order is committed before it is read back through QryAux.
    a.dm.TransWrite.Commit();

    Consulta& q = a.dm.QryAux;
    // The CAST to CHAR(18) makes the database produce the text itself, so the checks compare the
    // exact digits it writes, with a dot and two decimals. COALESCE turns a missing terminal into
    // 0.
    q.SQL.SetText(
        "SELECT \nIDPEDIDOWEB_PED, \nCOALESCE(NTERM_PED, 0) AS NTERM_PED, \n"
        "CAST(TOTAL_PED AS CHAR(18)) AS TOTAL_PED, \nCAST(TOTALAT_PED AS CHAR(18)) AS TOTALAT_PED, \n"
        "CAST(TOTAL_PED + COALESCE(ST_PED, 0) AS CHAR(18)) AS TOTALPEDCOMST, \n"
        "CAST(ST_PED AS CHAR(18)) AS ST_PED \nFROM PEDIDOS \n"
        "WHERE STATUS_PED = 0 AND COALESCE(IDPEDIDOWEB_PED, '') <> '' ");
    q.ExecQuery();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("IDPEDIDOWEB_PED").AsString(), "EABCDEFGHI000001");
    EXPECT_EQ(q.FieldByName("NTERM_PED").AsString(), "7");
    EXPECT_EQ(q.FieldByName("TOTAL_PED").AsString(), "33.50");
    // The insert never sets TOTALAT_PED, so its CAST stays NULL rather than empty text.
    EXPECT_TRUE(q.FieldByName("TOTALAT_PED").IsNull());
    // The stored values add up as 33.50 + 2.00 = 35.50.
    EXPECT_EQ(q.FieldByName("TOTALPEDCOMST").AsString(), "35.50");
    EXPECT_EQ(q.FieldByName("ST_PED").AsString(), "2.00");
    q.Close();
}
