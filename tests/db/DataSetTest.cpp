// The data sets of the data module over a real database: fetch-all, calculated fields, display
// formats, locate, in-memory sort, and a quantity posted through the product grid's statements.
#include "db/RotinasBanco.h"
#include "tests/common/ImprimeQt.h"
#include "tests/dbsupport/BancoTeste.h"
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a Currency from decimal text that uses a dot, e.g. "3.50".
Currency Moeda(const char* texto) {
    return Currency::FromText(QString::fromLatin1(texto));
}

// Adds five products, but COD 50 has STATUS 0 and is filtered out. The open set is therefore 10,
// 20, 30, 40 in COD order. Only COD 10 has VLRST, which is 0.25.
struct AmbienteProdutos : AmbienteBanco {
    AmbienteProdutos() {
        GravaProduto(dm, {{"COD", 10},
                          {"NOME", "ÁGUA OXIGENADA"},
                          {"PRECOFINAL", Moeda("3.50")},
                          {"VLRST", Moeda("0.25")},
                          {"DESCONTO", Moeda("15")},
                          {"SITTRIB", 60},
                          {"ESTOQUE", 8}});
        GravaProduto(dm, {{"COD", 20}, {"NOME", "zinco"}, {"PRECOFINAL", Moeda("1234.5")}, {"ESTOQUE", 0}});
        GravaProduto(dm, {{"COD", 30}, {"NOME", "Mertiolate"}, {"ESTOQUE", 2}});
        GravaProduto(dm, {{"COD", 40}, {"NOME", "ABACATE"}, {"PRECOFINAL", Moeda("3.50")}});
        GravaProduto(dm, {{"COD", 50}, {"NOME", "FORA DE LINHA"}, {"STATUS", 0}});
        // The select and its ORDER BY clause are given as separate lines.
        dm.TBProd.SelectSQL = {"SELECT * From PRODUTOS where STATUS = 1", "Order by COD"};
        dm.TBProd.Open();
    }
    // Reads COD from each loaded row by row index.
    QList<int> Codigos() {
        QList<int> r;
        for (int i = 0; i < dm.TBProd.RecordCount(); ++i)
            r << dm.TBProd.ValorEm(i, dm.TBProd.IndiceCampo("COD")).AsInteger();
        return r;
    }
    // Returns the display text of a field on the current row, with its format applied.
    QString Texto(const char* campo) {
        return dm.TBProd.TextoExibicao(dm.TBProd.Linha(), dm.TBProd.IndiceCampo(campo));
    }
};

} // namespace

TEST(DataSet, BuscaTudoComCamposCalculadosEFormatos) {
    AmbienteProdutos a;
    DataSet& ds = a.dm.TBProd;
    EXPECT_EQ(a.Codigos(), (QList<int>{10, 20, 30, 40}));
    EXPECT_EQ(ds.RecNo(), 1);
    // PRCOMST is PRECOFINAL + VLRST: 3.50 + 0.25 = 3.75.
    EXPECT_EQ(ds.FieldByName("PRCOMST").AsCurrency(), Moeda("3.75"));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "ÁGUA OXIGENADA");
    // Formats: comma decimals, a "%" suffix on DESCONTO, SITTRIB padded to three digits (60 →
    // "060"), and empty text for a null QNT.
    EXPECT_EQ(a.Texto("PRECOFINAL"), "3,50");
    EXPECT_EQ(a.Texto("DESCONTO"), "15,00%");
    EXPECT_EQ(a.Texto("SITTRIB"), "060");
    EXPECT_EQ(a.Texto("QNT"), "");
    EXPECT_EQ(a.Texto("PRCOMST"), "3,75");
    ds.Next();
    // PRECOFINAL shows a thousands separator but PRCOMST does not. With VLRST null, PRCOMST equals
    // the price alone: 1234.50.
    EXPECT_EQ(a.Texto("PRECOFINAL"), "1.234,50");
    EXPECT_EQ(a.Texto("PRCOMST"), "1234,50");
    EXPECT_TRUE(ds.FieldByName("VLRST").IsNull());
    // After Last, Eof reports true while the last row, COD 40, stays readable.
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 40);
    ds.Close();
    // Closing empties the set, so RecordCount returns 0.
    EXPECT_EQ(ds.RecordCount(), 0);
}

TEST(DataSet, BuscaLongaMantemAJanelaViva) {
    AmbienteBanco a;
    QString erro;
    // A single EXECUTE BLOCK inserts 1600 products, enough for the fetch to call the keep-alive
    // several times.
    ASSERT_GE(ExecuteSQL(a.dm,
                         "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1600) DO BEGIN "
                         "INSERT INTO PRODUTOS (COD, NOME, STATUS, QNT) VALUES (:I, 'PRODUTO ' || :I, 1, 0); "
                         "I = I + 1; END END",
                         erro),
              0)
        << qPrintable(erro);
    int conteudo = 0;
    QObject::connect(&a.dm.TBProd, &DataSet::ConteudoMudou, [&] { ++conteudo; });
    // A timer that fires during the keep-alive cannot reopen the data set under the fetch.
    int recusadas = 0;
    // Each keep-alive call tries to reopen the data set in the middle of its own fetch. Every
    // attempt must throw ErroBanco.
    a.dm.DB.MantemViva = [&] {
        a.ui.MantemJanelaViva();
        try {
            a.dm.TBProd.Open();
        } catch (const ErroBanco&) {
            ++recusadas;
        }
    };
    a.dm.TBProd.Open();
    EXPECT_EQ(a.dm.TBProd.RecordCount(), 1600);
    EXPECT_GE(a.ui.chamadasMantemViva, 3);
    // Every reopen during the fetch was refused.
    EXPECT_EQ(recusadas, a.ui.chamadasMantemViva);
    // Only the real Open reset the content; refused reopens did not.
    EXPECT_EQ(conteudo, 1);
}

namespace {

struct AmbienteLongo : AmbienteBanco {
    // Names are zero-padded by LPAD ("PRODUTO 00002"), so ordering by Nome equals ordering by COD
    // and row i holds COD i+1. Unpadded, "PRODUTO 10" would sort before "PRODUTO 2". The data set
    // is not opened here.
    explicit AmbienteLongo(int linhas) {
        QString erro;
        const QString bloco =
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO PRODUTOS (COD, NOME, STATUS, QNT) VALUES (:I, 'PRODUTO ' || LPAD(:I, "
                           "5, '0'), 1, 0); "
                           "I = I + 1; END END");
        EXPECT_GE(ExecuteSQL(dm, bloco.arg(linhas), erro), 0) << qPrintable(erro);
        dm.TBProd.SelectSQL = {"SELECT * From PRODUTOS where STATUS = 1", "Order by Nome"};
        // Open loads only the first 100 rows and fetches the rest later.
        dm.TBProd.LinhasPrimeiraBusca = 100;
    }
    int Cod(int linha) { return dm.TBProd.ValorEm(linha, dm.TBProd.IndiceCampo("COD")).AsInteger(); }
};

} // namespace

// A grid's data set opens with its first rows; the rest arrive from the event loop as appends,
// and anything that needs the whole result reads it on the spot.
TEST(DataSet, PrimeirasLinhasLogoORestoPeloLacoDeEventos) {
    AmbienteLongo a(1600);
    DataSet& ds = a.dm.TBProd;
    int completou = 0, reinicios = 0;
    std::vector<std::pair<int, int>> acrescimos;
    QObject::connect(&ds, &DataSet::ConteudoMudou, [&] { ++reinicios; });
    QObject::connect(&ds, &DataSet::LinhasAcrescentadas, [&](int p, int u) { acrescimos.push_back({p, u}); });
    // The callback is called once, when the fetch ends, and by then all 1600 rows are loaded.
    ds.AoCompletarBusca = [&](DataSet& d) {
        ++completou;
        EXPECT_EQ(d.LinhasCarregadas(), 1600);
    };
    ds.Open();
    EXPECT_EQ(ds.LinhasCarregadas(), 100);
    EXPECT_FALSE(ds.BuscaCompleta());
    EXPECT_EQ(completou, 0);
    EXPECT_EQ(a.Cod(0), 1);
    // The remaining rows arrive only while events are processed, so the loop runs until the fetch
    // completes.
    while (!ds.BuscaCompleta())
        QCoreApplication::processEvents();
    EXPECT_EQ(completou, 1);
    // Later rows arrive as LinhasAcrescentadas, not as a content reset. Only the Open counts here.
    EXPECT_EQ(reinicios, 1);
    // Contiguous appends from row 100 to the last.
    ASSERT_FALSE(acrescimos.empty());
    // The appends start at row 100 and end at 1599, and each one starts right after the previous
    // one, so there are no gaps or overlaps.
    EXPECT_EQ(acrescimos.front().first, 100);
    EXPECT_EQ(acrescimos.back().second, 1599);
    for (size_t i = 1; i < acrescimos.size(); ++i)
        EXPECT_EQ(acrescimos[i].first, acrescimos[i - 1].second + 1);
    // Row i holds COD i+1, e.g. row 99 holds 100 and row 100 holds 101.
    for (int i : {0, 99, 100, 1599})
        EXPECT_EQ(a.Cod(i), i + 1);
}

TEST(DataSet, QuemPrecisaDoResultadoInteiroLeORestoNaHora) {
    struct Caso {
        const char* nome;
        std::function<void(DataSet&)> passo;
        int linhaAtual;
    };
    // linhaAtual is the row expected to be current after the step, and -2 marks the commit case.
    // For example, Locate on COD 1200 lands on row 1199. Next from row 99, the last row of the
    // first fetch, lands on row 100.
    const Caso casos[] = {
        {"RecordCount", [](DataSet& ds) { EXPECT_EQ(ds.RecordCount(), 1600); }, 0},
        {"Last", [](DataSet& ds) { ds.Last(); }, 1599},
        {"MoveTo", [](DataSet& ds) { ds.MoveTo(700); }, 700},
        {"Locate", [](DataSet& ds) { EXPECT_TRUE(ds.Locate("COD", 1200)); }, 1199},
        {"Next ao fim das lidas",
         [](DataSet& ds) {
             ds.MoveTo(99);
             ds.Next();
         },
         100},
        // The transaction ending must not cut the result short.
        {"fim da transação", [](DataSet& ds) { ds.Transaction->Commit(); }, -2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case builds its own environment, so every step starts with only 100 rows loaded.
        AmbienteLongo a(1600);
        DataSet& ds = a.dm.TBProd;
        int completou = 0;
        ds.AoCompletarBusca = [&](DataSet&) { ++completou; };
        ds.Open();
        ASSERT_FALSE(ds.BuscaCompleta());
        c.passo(ds);
        // -2 is not a row, so it marks the commit case.
        if (c.linhaAtual == -2) {
            // A commit closes the data set as before; what matters is that it read everything
            // first and left no cursor behind.
            EXPECT_EQ(completou, 1);
            EXPECT_TRUE(ds.BuscaCompleta());
            continue;
        }
        EXPECT_EQ(ds.Linha(), c.linhaAtual);
        if (c.linhaAtual == 100) {
            EXPECT_EQ(a.Cod(ds.Linha()), 101);
        }
        // Re-opening and closing while rows are pending leaves nothing running.
        ds.Open();
        ds.Close();
        QCoreApplication::processEvents();
        EXPECT_EQ(ds.RecordCount(), 0);
    }
}

TEST(DataSet, LocalizaDoPrimeiroRegistro) {
    AmbienteProdutos a;
    DataSet& ds = a.dm.TBProd;
    struct Caso {
        const char* campo;
        Valor valor;
        int opcoes;
        int cod; // 0 = not found, the current row stays
    } casos[] = {
        {"NOME", "m", LocateSemCaixa | LocateParcial, 30},
        {"NOME", "Z", LocateSemCaixa | LocateParcial, 20},
        {"NOME", "Z", LocateParcial, 0},
        {"NOME", "q", LocateSemCaixa | LocateParcial, 0},
        {"NOME", "zinco", LocateExato, 20},
        {"COD", 40, LocateExato, 40},
        {"PRECOFINAL", Moeda("3.5"), LocateExato, 10},
        {"VLRST", Valor(), LocateExato, 20},
    };
    for (const Caso& c : casos) {
        // MoveTo is zero-based: row 2 is COD 30, which stays current when nothing is found.
        ds.MoveTo(2);
        // Case-sensitive "Z" finds nothing, because the name is "zinco". Price 3.5 matches COD 10
        // and 40, and COD 10 is returned. A null VLRST matches COD 20, since COD 10 has 0.25.
        EXPECT_EQ(ds.Locate(c.campo, c.valor, c.opcoes), c.cod != 0)
            << c.campo << " " << qPrintable(c.valor.AsString());
        EXPECT_EQ(ds.FieldByName("COD").AsInteger(), c.cod ? c.cod : 30) << c.campo;
    }
}

TEST(DataSet, OrdenaEmMemoriaAscendenteEstavel) {
    AmbienteProdutos a;
    DataSet& ds = a.dm.TBProd;
    ds.Locate("COD", 30);
    const int antes = a.ui.mensagens.size();
    struct Caso {
        const char* campo;
        QList<int> ordem;
    } casos[] = {
        {"NOME", {40, 10, 30, 20}},       // accents and case do not push a name to the end
        {"PRECOFINAL", {30, 40, 10, 20}}, // NULL first, equal prices keep the order by name
        {"ESTOQUE", {40, 20, 30, 10}},
        {"COD", {10, 20, 30, 40}},
    };
    for (const Caso& c : casos) {
        // Ordena keeps the current row on COD 30 and shows no messages. Ties keep the previous
        // order, so the NOME sort places ABACATE before ÁGUA for the equal prices. In the ESTOQUE
        // sort, the null of COD 40 comes first, then 0, 2 and 8.
        ds.Ordena(c.campo);
        EXPECT_EQ(a.Codigos(), c.ordem) << c.campo;
        EXPECT_EQ(ds.FieldByName("COD").AsInteger(), 30) << "the current product stays current";
    }
    EXPECT_EQ(a.ui.mensagens.size(), antes);
}

TEST(DataSet, QuantidadePostadaComitaAtualizaERecalcula) {
    AmbienteProdutos a;
    DataSet& ds = a.dm.TBProd;
    int totais = 0;
    QObject::connect(&ds, &DataSet::RegistroGravado, [&] { ++totais; });
    // Each case gives the typed quantity, the value expected in the table, and whether the
    // invalid-quantity warning appears. 99999 is accepted while 100000 is rejected and stored as
    // 0. Empty text stores NULL, and -3 is accepted.
    struct Caso {
        Valor digitado;
        Valor gravado;
        bool aviso;
    } casos[] = {
        {5, 5, false}, {99999, 99999, false}, {100000, 0, true}, {"", Valor(), false}, {-3, -3, false},
    };
    int postados = 0;
    for (const Caso& c : casos) {
        a.ui.mensagens.clear();
        ASSERT_TRUE(ds.Locate("COD", 10));
        ds.Edit();
        // Every case edits COD 10, whose price is 3.50.
        ds.SetField("QNT", c.digitado);
        ds.Post();
        ++postados;
        EXPECT_EQ(a.ui.Textos("AVISO"), c.aviso ? QStringList{"Quant Inválida!"} : QStringList{});
        EXPECT_FALSE(a.dm.TransWrite.Active()) << "committed at once";
        const Valor lido = GetCampoSelect(a.dm, "SELECT QNT FROM PRODUTOS WHERE COD = 10", Valor());
        EXPECT_EQ(lido.IsNull(), c.gravado.IsNull());
        EXPECT_EQ(lido.AsInteger(), c.gravado.AsInteger());
        // The refreshed row carries what the database derives from the quantity.
        EXPECT_EQ(ds.FieldByName("SUBTOTAL").AsCurrency(), Moeda("3.50") * c.gravado.AsInt64());
        EXPECT_EQ(ds.FieldByName("PRCOMST").AsCurrency(), Moeda("3.75"));
        EXPECT_EQ(totais, postados);
    }
}

TEST(DataSet, MudarDeLinhaPostaAEdicaoPendente) {
    AmbienteProdutos a;
    DataSet& ds = a.dm.TBProd;
    ds.First();
    ds.Edit();
    ds.SetField("QNT", 2);
    EXPECT_EQ(ds.TextoExibicao(0, ds.IndiceCampo("QNT")), "2");
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT COALESCE(QNT, 0) FROM PRODUTOS WHERE COD = 10", 0).AsInteger(), 0);
    // Moving off the row posts the pending edit, so QNT 2 reaches the table.
    ds.Next();
    EXPECT_EQ(ds.State(), EstadoDataSet::Navegando);
    EXPECT_EQ(GetCampoSelect(a.dm, "SELECT QNT FROM PRODUTOS WHERE COD = 10", 0).AsInteger(), 2);

    // The current row is now COD 20, whose QNT is null. Cancel restores that null and discards the
    // 7.
    ds.Edit();
    ds.SetField("QNT", 7);
    ds.Cancel();
    EXPECT_TRUE(ds.FieldByName("QNT").IsNull());
    EXPECT_THROW(ds.Append(), ErroBanco); // the product grid only modifies
}

TEST(DataSet, ItensDoPedidoPorParametroSomenteLeitura) {
    AmbienteProdutos a;
    QString erro;
    for (const char* sql :
         {"INSERT INTO PEDIDOS (COD_PED, STATUS_PED) VALUES (1, 0)",
          "INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI) VALUES (1, 30, 2, 1.5)",
          "INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI) VALUES (1, 10, 1.5, 10.125)",
          "INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI) VALUES (1, 999, 1)",
          "INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI) VALUES (2, 10, 1)"})
        ASSERT_EQ(ExecuteSQL(a.dm, sql, erro), 1) << qPrintable(erro);
    // Of the five inserted item rows, three belong to order 1, and one of those refers to product
    // 999, which is not in the catalogue. The item of order 2 is excluded by the parameter.
    DataSet& itens = a.dm.QryPedItens;
    itens.ParamByName("COD") = 1;
    itens.Open();
    ASSERT_EQ(itens.RecordCount(), 2); // a product gone from the catalogue is not listed
    EXPECT_EQ(itens.FieldByName("NOME").AsString(), "Mertiolate");
    // QNT_PI pads its integer part to two digits (2 → "02", 1.5 → "01,5"). PRECO_PI shows two
    // decimals, so 10.125 is shown as "10,13".
    EXPECT_EQ(itens.TextoExibicao(0, itens.IndiceCampo("QNT_PI")), "02");
    EXPECT_EQ(itens.TextoExibicao(0, itens.IndiceCampo("PRECO_PI")), "1,50");
    EXPECT_EQ(itens.TextoExibicao(1, itens.IndiceCampo("QNT_PI")), "01,5");
    EXPECT_EQ(itens.TextoExibicao(1, itens.IndiceCampo("PRECO_PI")), "10,13");
    EXPECT_EQ(itens.TextoExibicao(1, itens.IndiceCampo("CODPROD_PI")), "10");
    // The items set cannot be edited.
    EXPECT_THROW(itens.Edit(), ErroBanco);
}
