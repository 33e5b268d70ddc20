// What the schema promises the rest of the program, checked on a database made by the set-up tool.
#include "db/RotinasBanco.h"
#include "tests/common/ImprimeQt.h"
#include "tests/dbsupport/BancoTeste.h"
#include <gtest/gtest.h>

namespace {

// Builds a Currency from decimal text that uses a dot.
Currency Moeda(const char* texto) {
    return Currency::FromText(QString::fromLatin1(texto));
}

// Reads the first column of the first row, or null when there is none.
Valor Campo(TDM& dm, const QString& sql) {
    return GetCampoSelect(dm, sql, Valor());
}

} // namespace

TEST(Esquema, AtualizacaoDoCatalogoPreservaQuantidadeDigitada) {
    AmbienteBanco a;
    GravaProduto(a.dm, {{"COD", 7}, {"NOME", "DIPIRONA"}, {"PRECOFINAL", Moeda("2.50")}});
    QString erro;
    ASSERT_EQ(ExecuteSQL(a.dm, "UPDATE PRODUTOS SET QNT = 4, PRECOCLI = 1.99 WHERE COD = 7", erro), 1)
        << qPrintable(erro);

    // Writing COD 7 again updates the catalogue fields and keeps QNT 4 and PRECOCLI 1.99.
    GravaProduto(a.dm, {{"COD", 7}, {"NOME", "DIPIRONA 500MG"}, {"PRECOFINAL", Moeda("3.10")}});

    EXPECT_EQ(Campo(a.dm, "SELECT QNT FROM PRODUTOS WHERE COD = 7").AsInteger(), 4);
    EXPECT_EQ(Campo(a.dm, "SELECT PRECOCLI FROM PRODUTOS WHERE COD = 7").AsCurrency(), Moeda("1.99"));
    EXPECT_EQ(Campo(a.dm, "SELECT NOME FROM PRODUTOS WHERE COD = 7").AsString(), "DIPIRONA 500MG");
    // SUBTOTAL is recomputed with the new price: 4 × 3.10 = 12.40.
    EXPECT_EQ(Campo(a.dm, "SELECT SUBTOTAL FROM PRODUTOS WHERE COD = 7").AsCurrency(), Moeda("12.40"));
    // The second write updated the row and added no new one.
    EXPECT_EQ(Campo(a.dm, "SELECT COUNT(*) FROM PRODUTOS").AsInteger(), 1);
}

TEST(Esquema, SubtotalEhQuantidadeVezesPrecoFinalExato) {
    struct Caso {
        Valor qnt;
        Valor preco;
        Valor subtotal;
    } casos[] = {
        {3, Moeda("0.10"), Moeda("0.30")}, // a double would not be exact
        {7, Moeda("19.99"), Moeda("139.93")}, {99999, Moeda("1234.56"), Moeda("123454765.44")},
        {0, Moeda("5.00"), Moeda("0")},       {-2, Moeda("5.00"), Moeda("-10.00")},
        {Valor(), Moeda("5.00"), Valor()},    {2, Valor(), Valor()},
    };
    AmbienteBanco a;
    int cod = 0;
    for (const Caso& c : casos) {
        // Each case gets its own COD, so the rows do not interfere.
        GravaProduto(a.dm, {{"COD", ++cod}, {"PRECOFINAL", c.preco}});
        a.dm.QryExec.SQL.SetText("UPDATE PRODUTOS SET QNT = :QNT WHERE COD = :COD");
        a.dm.QryExec.ParamByName("QNT") = c.qnt;
        a.dm.QryExec.ParamByName("COD") = cod;
        a.dm.QryExec.ExecQuery();
        // The update is committed before SUBTOTAL is read back.
        a.dm.TransWrite.Commit();
        const Valor s = Campo(a.dm, QStringLiteral("SELECT SUBTOTAL FROM PRODUTOS WHERE COD = %1").arg(cod));
        EXPECT_EQ(s.IsNull(), c.subtotal.IsNull()) << "case " << cod;
        // SUBTOTAL must be a Moeda value, or null; any other type fails.
        EXPECT_EQ(s.Tipo() == TipoValor::Moeda || s.IsNull(), true) << "case " << cod;
        EXPECT_EQ(s.AsCurrency(), c.subtotal.AsCurrency()) << "case " << cod;
    }
}

TEST(Esquema, PesquisaPorNomeIgnoraCaixaEAcentos) {
    AmbienteBanco a;
    const QStringList nomes = {"DIPIRONA SÓDICA 500MG EMS", "ÁCIDO ACETILSALICÍLICO 100MG",
                               "PARACETAMOL 750MG", "SORO FISIOLÓGICO 0,9% 500ML",
                               "D'AGUA OXIGENADA 10 VOLUMES"};
    for (int i = 0; i < nomes.size(); ++i)
        GravaProduto(a.dm, {{"COD", i + 1}, {"NOMECOMPLETO", nomes[i]}});
    struct Caso {
        const char* busca;
        QList<int> esperados;
    } casos[] = {
        {"dipirona sodica", {1}},
        {"acido", {2}},
        {"  Sódica   500mg ", {1}},
        {"500mg dipirona", {}}, // words keep their order
        {"mg", {1, 2, 3}},
        {"soro%", {4}}, // a text with "%" is the pattern itself
        {"%fisiologico%500", {4}},
        {"fisiologico%", {}},
        {"d'agua", {}}, // the quote is dropped: it never reaches the statement
        {"'; delete from produtos; --", {}},
        {"inexistente", {}},
    };
    for (const Caso& c : casos) {
        Consulta& q = a.dm.QryAux;
        // SQLLike's text sits directly between the column name and ORDER BY, so it carries its own
        // surrounding spaces. Extra spaces in a search are trimmed and collapsed, as "  Sódica
        // 500mg " shows. "mg" matches only the three names that contain MG.
        q.SQL.SetText("SELECT COD FROM PRODUTOS WHERE NOMECOMPLETO" + SQLLike(QString::fromUtf8(c.busca), 0) +
                      "ORDER BY COD");
        q.ExecQuery();
        QList<int> achados;
        for (; !q.Eof(); q.Next())
            achados << q.Fields(0).AsInteger();
        q.Close();
        EXPECT_EQ(achados, c.esperados) << c.busca;
    }
    // All five products are still there, so the injection text deleted nothing.
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT COUNT(*) FROM PRODUTOS", 0).AsInteger(), nomes.size());
    EXPECT_TRUE(a.ui.mensagens.empty()) << qPrintable(a.ui.Historico());
}

// An empty text posted through a data set is stored as NULL, both in the data set's row and in the
// table.
TEST(Esquema, TextoVazioGravadoPorDataSetFicaNulo) {
    AmbienteBanco a;
    DataSet& ds = a.dm.TbCondPgto;
    ds.Open();
    ds.Append();
    ds.SetField("COD", 1);
    ds.SetField("DESCRICAO", "");
    ds.SetField("NPCLAS", 3);
    ds.Post();
    a.dm.TransWrite.Commit();
    EXPECT_TRUE(ds.FieldByName("DESCRICAO").IsNull());
    EXPECT_TRUE(Campo(a.dm, "SELECT DESCRICAO FROM CONDPGTO WHERE COD = 1").IsNull());
    EXPECT_EQ(Campo(a.dm, "SELECT COUNT(*) FROM CONDPGTO WHERE DESCRICAO IS NULL AND NPCLAS = 3").AsInteger(),
              1);
}

TEST(Esquema, ApagarPedidoLevaSeusItens) {
    AmbienteBanco a;
    // As an order is recorded: lines first, then the header, in one transaction.
    Consulta& q = a.dm.QryExecPed;
    // The items are inserted before their headers and committed together.
    for (const char* sql :
         {"INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI) VALUES (1, 10, 2)",
          "INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI) VALUES (1, 11, 3)",
          "INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI) VALUES (2, 10, 1)",
          "INSERT INTO PEDIDOS (COD_PED, STATUS_PED, DTHR_PED) VALUES (1, 2, CURRENT_TIMESTAMP)",
          "INSERT INTO PEDIDOS (COD_PED, STATUS_PED, DTHR_PED) VALUES (2, 0, CURRENT_TIMESTAMP)"}) {
        q.SQL.SetText(sql);
        q.ExecQuery();
    }
    a.dm.TransWrite.Commit();

    QString erro;
    // Only order 1, with status 2, matches the delete. The count 1 shows that the delete statement
    // itself removed one order.
    EXPECT_EQ(ExecuteSQL(a.dm, "Delete From Pedidos Where (Not Status_PED in (-1,0,1))", erro), 1)
        << qPrintable(erro);
    // The items of order 1 went with it, while order 2 keeps its item.
    EXPECT_EQ(Campo(a.dm, "SELECT COUNT(*) FROM PEDITENS WHERE CODPED_PI = 1").AsInteger(), 0);
    EXPECT_EQ(Campo(a.dm, "SELECT COUNT(*) FROM PEDITENS WHERE CODPED_PI = 2").AsInteger(), 1);
}
