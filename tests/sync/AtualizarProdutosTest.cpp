// The catalogue update against the embedded engine: what each record becomes, what a full and a
// partial update leave in PRODUTOS, and that a failure leaves the previous catalogue untouched.
#include "sync/AtualizarProdutos.h"
#include "db/RotinasBanco.h"
#include "tests/common/ImprimeQt.h"
#include "tests/sync/AmbienteSync.h"

#include <gtest/gtest.h>

namespace {

// Gives today shifted by dias days in day/month/year form; for example Hoje(-3) is three days ago.
QString Hoje(int dias = 0) {
    return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy");
}
// Wraps the text in JSON quotes as UTF-8 without escaping anything, so the text must hold no quote
// or backslash.
QByteArray Aspas(const QString& s) {
    return ("\"" + s + "\"").toUtf8();
}

// One row of the record test: the edits to the base record, the PRODUTOS columns read back, and
// their expected texts in the same order.
struct CasoProduto {
    const char* o_que;
    std::vector<Membro> mudancas;
    QStringList colunas;
    QStringList esperado;
};

// Sends every case in one reply and then checks each stored product column by column. Because a
// single update covers all the cases, no case may depend on another.
TEST(AtualizarProdutos, CadaRegistroComoOProdutoGravado) {
    // These are built once and live for the whole test, because the cases keep pointers into them
    // through constData.
    const QByteArray hoje = Aspas(Hoje()), passado = Aspas(Hoje(-3));
    const std::vector<CasoProduto> casos = {
        {"plain record",
         {},
         {"PRECOV", "PRECOFINAL", "DESCONTO", "ESTOQUE", "ESTOQUE2", "VLRST", "STATUS", "EMPROMOCAO",
          "NOMECOMPLETO", "DATAFINALPROMO", "DTFOTO", "VENCIMENTO_QUANTIDADE", "QNT"},
         {"10.00", "10.00", "NULL", "100", "Normal", "0.00", "1", "N",
          "DIPIRONA SODICA 500MG C/10 EMS DIPIRONA SODICA REF1", "NULL", "NULL", "NULL", "NULL"}},
        {"15 % off",
         {{"DESCONTO_FINAL", "\"15\""}},
         {"PRECOFINAL", "DESCONTO", "EMPROMOCAO"},
         {"8.50", "15.0000", "S"}},
        {"100 % off keeps the list price",
         {{"DESCONTO_FINAL", "100"}},
         {"PRECOFINAL", "DESCONTO", "EMPROMOCAO"},
         {"10.00", "NULL", "N"}},
        {"no list price",
         {{"PRECOV", "\"0\""}, {"DESCONTO_FINAL", "15"}},
         {"PRECOFINAL", "DESCONTO"},
         {"0.00", "NULL"}},
        {"negative discount", {{"DESCONTO_FINAL", "\"-10\""}}, {"PRECOFINAL", "DESCONTO"}, {"11.00", "NULL"}},
        // 10.99 - 1.37375 is 9.61625: halves to even at four decimals, the real discount from it.
        {"comma discount, half to even",
         {{"PRECOV", "\"10.99\""}, {"DESCONTO_FINAL", "\"12,5\""}},
         {"PRECOFINAL", "DESCONTO"},
         {"9.62", "12.5005"}},
        {"stock under its minimum", {{"ESTOQUE", "\"3\""}}, {"ESTOQUE", "ESTOQUE2"}, {"0", "Falta"}},
        {"stock twice the minimum", {{"ESTOQUE", "\"10\""}}, {"ESTOQUE", "ESTOQUE2"}, {"10", "Baixo"}},
        {"stock above twice the minimum", {{"ESTOQUE", "11"}}, {"ESTOQUE2"}, {"Normal"}},
        {"no minimum: half the stock",
         {{"ESTOQUE", "10"}, {"ESTOQUE_MIN_ZUNA", "\"0\""}},
         {"ESTOQUE2"},
         {"Baixo"}},
        {"stock 1 without minimum",
         {{"ESTOQUE", "1"}, {"ESTOQUE_MIN_ZUNA", "0"}},
         {"ESTOQUE", "ESTOQUE2"},
         {"1", "Normal"}},
        {"fractions in integer columns",
         {{"ESTOQUE", "\"7.5\""}, {"QNTMAX", "2.5"}, {"ESTOQUE_MIN_ZUNA", "1"}},
         {"ESTOQUE", "QNTMAX"},
         {"8", "2"}},
        {"ST charged earlier only", {{"SITTRIB", "\"60\""}}, {"VLRST", "SITTRIB"}, {"0.00", "60"}},
        {"ST in the operation", {{"SITTRIB", "10"}}, {"VLRST"}, {"1.01"}},
        {"ST with origin 1", {{"SITTRIB", "\"110\""}}, {"VLRST"}, {"1.01"}},
        {"ST as CSOSN 201", {{"SITTRIB", "\"1201\""}}, {"VLRST"}, {"1.01"}},
        {"ST on the discounted price", {{"SITTRIB", "10"}, {"DESCONTO_FINAL", "50"}}, {"VLRST"}, {"0.51"}},
        {"unknown tax code", {{"SITTRIB", "5"}}, {"VLRST", "SITTRIB"}, {"0.00", "5"}},
        {"not exported", {{"EXPORTA_ZUNA", "\"N\""}}, {"STATUS"}, {"0"}},
        {"export flag empty", {{"EXPORTA_ZUNA", "\"\""}}, {"STATUS"}, {"1"}},
        {"export flag null", {{"EXPORTA_ZUNA", "null"}}, {"STATUS"}, {"1"}},
        {"promotion ended, flag S",
         {{"VENCIMENTO_PROMOCAO", passado.constData()}, {"EMPROMOCAO", "\"S\""}},
         {"EMPROMOCAO", "DATAFINALPROMO"},
         {"S", QDate::currentDate().addDays(-3).toString("yyyy-MM-dd")}},
        {"promotion ended, flag s",
         {{"VENCIMENTO_PROMOCAO", passado.constData()}, {"EMPROMOCAO", "\"s\""}},
         {"EMPROMOCAO"},
         {"N"}},
        {"promotion until today",
         {{"VENCIMENTO_PROMOCAO", hoje.constData()}, {"EMPROMOCAO", "\"N\""}},
         {"EMPROMOCAO"},
         {"S"}},
        {"promotion date not day/month/year",
         {{"VENCIMENTO_PROMOCAO", "\"2031-05-31\""}},
         {"DATAFINALPROMO", "EMPROMOCAO"},
         {"NULL", "N"}},
        {"promotion flag not read when already S",
         {{"DESCONTO_FINAL", "5"}, {"EMPROMOCAO", nullptr}},
         {"EMPROMOCAO"},
         {"S"}},
        {"ST members not read without ST",
         {{"MEDICAMENTO", nullptr}, {"PMC_REDUZIDO", nullptr}},
         {"VLRST"},
         {"0.00"}},
        {"dates",
         {{"DTFOTO", "\"2023-04-05 10:20:30\""}, {"VENCIMENTO_QUANTIDADE", "\"2031-01-31\""}},
         {"DTFOTO", "VENCIMENTO_QUANTIDADE"},
         {"2023-04-05 10:20:30.0000", "2031-01-31"}},
        {"empty quantity-discount date",
         {{"VENCIMENTO_QUANTIDADE", "\"\""}},
         {"VENCIMENTO_QUANTIDADE"},
         {"NULL"}},
        {"numbers as JSON numbers keep their text",
         {{"CODBARRA", "7891234567895"},
          {"CONTROLADO", "1"},
          {"PRECOV", "12.5"},
          {"PMC", "20"},
          {"CODGRUPO", "7"}},
         {"CODBARRA", "CONTROLADO", "PRECOV", "PMC", "CODGRUPO"},
         {"7891234567895", "1", "12.50", "20.00", "7"}},
        {"escapes, accents and members the update does not know",
         {{"NOME", "\"SERINGA \\\"LUER\\\" A\\u00c7\\u00daCAR\""},
          {"FABRICANTE", "\"ACHÉ\""},
          {"DTALTERACAO", "\"2024-01-01 08:00:00\""},
          {"EXTRA", "{\"a\":[1,2]}"}},
         {"NOME", "FABRICANTE", "NOMECOMPLETO"},
         {"SERINGA \"LUER\" AÇÚCAR", "ACHÉ", "SERINGA \"LUER\" ACUCAR ACHE DIPIRONA SODICA REF1"}},
        {"marks the accent table blanks, in an all-ASCII name",
         {{"NOME", "\"A~B C`D E^F\""}, {"FABRICANTE", "\"X\""}},
         {"NOMECOMPLETO"},
         {"A B C D E F X DIPIRONA SODICA REF1"}},
        {"first of two members with one name",
         {{"NOME", "\"PRIMEIRO\""}, {"+NOME", "\"SEGUNDO\""}},
         {"NOME"},
         {"PRIMEIRO"}},
    };
    // Case i becomes product 101 + i. The check loop below uses the same mapping, so the two loops
    // must stay in step.
    QStringList registros;
    for (size_t i = 0; i < casos.size(); ++i)
        registros << RegistroProduto(101 + int(i), casos[i].mudancas);
    AmbienteBanco a;
    // The fetch answers this reply to every request until resposta is changed.
    ServidorFixo servidor{Resposta(registros)};
    // Partial, so that the product sent as not exported stays to be looked at.
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true)) << qPrintable(a.ui.Historico());

    // Each case is reported by its description, so a failing column points at its case.
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(Colunas(a.dm, 101 + int(i), casos[i].colunas), casos[i].esperado) << casos[i].o_que;
    // Only the unknown tax code complains, once, and the update goes on.
    EXPECT_EQ(a.ui.Textos("ERRO"), QStringList{"-> CST \"005\" Inválido! GetCstCsosnSemOrigem()\r"});
    // Exactly one fetch is made, for the PRODUTOS tag of ZUNA_PRODUTOS, flagged partial as asked.
    ASSERT_EQ(servidor.pedidos.size(), 1u);
    EXPECT_EQ(servidor.pedidos[0].Tag, "PRODUTOS");
    EXPECT_EQ(servidor.pedidos[0].Tabela, "ZUNA_PRODUTOS");
    EXPECT_TRUE(servidor.pedidos[0].ExpParcial);
    // Only the start and end hints are expected, so no hint per record may appear.
    EXPECT_EQ(a.ui.Textos("DICA"),
              (QStringList{"Atualizando Produtos Parcial...", "Atualização de Produtos Concluída!"}));
}

// Stands in for a quantity typed by the user. The assertion requires exactly one changed row, so
// an unknown code marks the calling test failed.
void DigitaQuantidade(TDM& dm, int cod, int qnt) {
    QString erro;
    ASSERT_EQ(ExecuteSQL(dm, QString("UPDATE PRODUTOS SET QNT = %1 WHERE COD = %2").arg(qnt).arg(cod), erro),
              1)
        << qPrintable(erro);
}

// Runs a partial, a full, an empty partial and a withdrawing partial update in sequence on one
// database, each building on the rows the step before left.
TEST(AtualizarProdutos, CompletaDeixaSoOCatalogoEParcialNaoApagaNada) {
    AmbienteBanco a;
    ServidorFixo servidor{Resposta({RegistroProduto(1), RegistroProduto(2), RegistroProduto(3),
                                    RegistroProduto(4, {{"EXPORTA_ZUNA", "\"N\""}})})};
    // A partial first update stores even the non-exported product 4 and leaves the full-update
    // time unset.
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true));
    EXPECT_EQ(Codigos(a.dm), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(a.ctx.DadosCli.DtLastImportCompleta.isNull());
    // Quantities are typed on 2 and 3 so the test can see what a full update keeps and what it
    // reports when a product goes.
    DigitaQuantidade(a.dm, 2, 5);
    DigitaQuantidade(a.dm, 3, 6);

    // Full: 1 and 3 are no longer sent, 4 comes back exported, 5 is new, 6 is sent as not exported.
    servidor.resposta = Resposta({RegistroProduto(2, {{"PRECOV", "\"11.00\""}}), RegistroProduto(4),
                                  RegistroProduto(5), RegistroProduto(6, {{"EXPORTA_ZUNA", "\"N\""}})});
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), false)) << qPrintable(a.ui.Historico());
    EXPECT_EQ(a.ctx.MsgErroSQL, "");
    // Products 1 and 3 are gone because the full reply omitted them, and 6 because it arrived as
    // not exported. Product 4 stays since it is exported again.
    EXPECT_EQ(Codigos(a.dm), (QList<int>{2, 4, 5}));
    // The quantity typed for 3 left with it: the user is told, by code, name and quantity.
    const QStringList avisos = a.ui.Textos("AVISO");
    ASSERT_EQ(avisos.size(), 1) << qPrintable(a.ui.Historico());
    // The notice is matched by prefix and suffix only, because the product name between them comes
    // from the base record.
    EXPECT_TRUE(avisos[0].startsWith(
        "Atenção:\rA Distribuidora Não Oferece Mais Estes Itens, Que Saíram do Seu Pedido:\r\r3 - "))
        << qPrintable(avisos[0]);
    EXPECT_TRUE(avisos[0].endsWith(" (Qtd. 6)")) << qPrintable(avisos[0]);
    // Product 2 keeps its typed quantity 5 while taking the new price 11.00.
    EXPECT_EQ(Colunas(a.dm, 2, {"QNT", "PRECOFINAL", "STATUS"}), (QStringList{"5", "11.00", "1"}));
    EXPECT_EQ(Colunas(a.dm, 4, {"STATUS"}), QStringList{"1"});
    EXPECT_FALSE(servidor.pedidos.back().ExpParcial);
    // A full update sets the full and the last import time to the same instant.
    const QDateTime completa = a.ctx.DadosCli.DtLastImportCompleta;
    EXPECT_FALSE(completa.isNull());
    EXPECT_EQ(a.ctx.DadosCli.DtLastImport, completa);
    // No write transaction is left open after a successful run.
    EXPECT_FALSE(a.dm.TransWrite.Active());

    // Partial: nothing new.
    servidor.resposta = "-9";
    // The log is cleared so the hint check below sees only this run.
    a.ui.mensagens.clear();
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true));
    // With the "-9" reply, the last import time stays where the full run put it and only the start
    // hint is shown.
    EXPECT_EQ(a.ctx.DadosCli.DtLastImport, completa);
    EXPECT_EQ(a.ui.Textos("DICA"), QStringList{"Atualizando Produtos Parcial..."});

    // Partial: a change and a product withdrawn; nothing is deleted.
    servidor.resposta = Resposta({RegistroProduto(5, {{"EXPORTA_ZUNA", "\"N\""}, {"ESTOQUE", "0"}})});
    // A partial reply marks product 5 withdrawn, with STATUS 0 and stock Falta, but keeps its row.
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true));
    EXPECT_EQ(Codigos(a.dm), (QList<int>{2, 4, 5}));
    EXPECT_EQ(Colunas(a.dm, 5, {"STATUS", "ESTOQUE2"}), (QStringList{"0", "Falta"}));
    EXPECT_EQ(a.ctx.DadosCli.DtLastImportCompleta, completa);
    // A partial run may move the last import time but leaves the full one alone.
    EXPECT_GE(a.ctx.DadosCli.DtLastImport, completa);
    EXPECT_TRUE(a.ui.Textos("ERRO").isEmpty()) << qPrintable(a.ui.Historico());
}

// More products, in the catalogue and in a reply.
QStringList Enchimento() {
    // Builds 3000 extra products under codes 20001 to 23000, above every other code these tests
    // use.
    QStringList r;
    for (int i = 0; i < 3000; ++i)
        r << RegistroProduto(20001 + i);
    return r;
}

// A resent product that did not change keeps its stored record version (the partial update
// did not write it again); a change of any kind of member is written. The quantity typed stays.
// Both for a reply as large as the catalogue, compared with what is stored, and a reply of a
// few products against a larger catalogue, left to the engine to compare.
TEST(AtualizarProdutos, ParcialSoReescreveOQueMudou) {
    // Five days ahead, so the promotion is still running and EMPROMOCAO reads S.
    const QByteArray futuro = Aspas(Hoje(5));
    // Each case: the product is stored from antes and resent from depois, then one column is
    // checked with its expected text.
    const struct {
        const char* o_que;
        std::vector<Membro> antes, depois;
        QString coluna, valor; // after the resend
    } casos[] = {
        {"nothing", {}, {}, "PRECOFINAL", "10.00"},
        {"more decimals than the column keeps",
         {{"PRECOV", "\"10.999\""}},
         {{"PRECOV", "\"10.999\""}},
         "PRECOFINAL",
         "11.00"},
        // 10.01 less 50 % is 5.005: the column keeps 5.01.
        {"a price the column rounds",
         {{"PRECOV", "\"10.01\""}, {"DESCONTO_FINAL", "\"50\""}},
         {{"PRECOV", "\"10.01\""}, {"DESCONTO_FINAL", "\"50\""}},
         "PRECOFINAL",
         "5.01"},
        {"a date as the server writes it",
         {{"DTFOTO", "\"2024-05-01 10:00:00\""}},
         {{"DTFOTO", "\"2024-05-01 10:00:00\""}},
         "DTFOTO",
         "2024-05-01 10:00:00.0000"},
        {"price", {}, {{"PRECOV", "\"11.00\""}}, "PRECOFINAL", "11.00"},
        {"name", {}, {{"NOME", "\"DIPIRONA 1G\""}}, "NOMECOMPLETO", "DIPIRONA 1G EMS DIPIRONA SODICA REF1"},
        {"NULL becomes a value", {}, {{"DESCONTO_FINAL", "\"15\""}}, "DESCONTO", "15.0000"},
        {"a value becomes NULL", {{"DESCONTO_FINAL", "\"15\""}}, {}, "DESCONTO", "NULL"},
        {"photo date", {}, {{"DTFOTO", "\"2024-05-01 10:00:00\""}}, "DTFOTO", "2024-05-01 10:00:00.0000"},
        {"promotion date", {}, {{"VENCIMENTO_PROMOCAO", futuro.constData()}}, "EMPROMOCAO", "S"},
        {"withdrawn", {}, {{"EXPORTA_ZUNA", "\"N\""}}, "STATUS", "0"},
        {"stock", {}, {{"ESTOQUE", "\"3\""}}, "ESTOQUE2", "Falta"},
    };
    const QStringList catalogo = Enchimento();
    // Each case runs twice: once with only the case products in the resend, and once with the 3000
    // fillers added. The first catalogue always holds the fillers, so even the small resend meets
    // a larger catalogue.
    for (bool grande : {false, true}) {
        SCOPED_TRACE(grande ? "large reply" : "small reply");
        const QStringList extra = grande ? catalogo : QStringList();
        QStringList antes, depois;
        // Case i is product i + 1 in both the first reply and the resend.
        for (size_t i = 0; i < std::size(casos); ++i) {
            antes << RegistroProduto(int(i) + 1, casos[i].antes);
            depois << RegistroProduto(int(i) + 1, casos[i].depois);
        }
        AmbienteBanco a;
        ServidorFixo servidor{Resposta(antes + catalogo)};
        ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true)) << qPrintable(a.ui.Historico());
        for (size_t i = 0; i < std::size(casos); ++i)
            DigitaQuantidade(a.dm, int(i) + 1, 4);
        // Firebird's RDB$RECORD_VERSION is read per product before the resend. A different value
        // afterwards means the row was written again.
        std::vector<QStringList> versoes;
        for (size_t i = 0; i < std::size(casos); ++i)
            versoes.push_back(Colunas(a.dm, int(i) + 1, {"RDB$RECORD_VERSION"}));

        servidor.resposta = Resposta(depois + extra);
        ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true)) << qPrintable(a.ui.Historico());
        for (size_t i = 0; i < std::size(casos); ++i) {
            const auto& c = casos[i];
            // A product counts as changed exactly when its two records differ as bytes. For
            // "nothing" and the three rounding cases they are equal, so the version must stay even
            // where the stored value was rounded.
            const bool mudou = Resposta({antes[i]}) != Resposta({depois[i]});
            EXPECT_EQ(Colunas(a.dm, int(i) + 1, {"RDB$RECORD_VERSION"}) != versoes[i], mudou) << c.o_que;
            EXPECT_EQ(Colunas(a.dm, int(i) + 1, {c.coluna, "QNT"}), (QStringList{c.valor, "4"})) << c.o_que;
        }

        // One product twice in a reply, changed and then as it was stored: the last record stays.
        servidor.resposta =
            Resposta(QStringList{RegistroProduto(1, {{"PRECOV", "\"12.00\""}}), depois[0]} + extra);
        // Product 1's second record equals what is stored, so the price ends at 10.00 although the
        // first record set 12.00.
        ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true)) << qPrintable(a.ui.Historico());
        EXPECT_EQ(Colunas(a.dm, 1, {"PRECOFINAL"}), QStringList{"10.00"});

        // A product with a bad tax code, resent unchanged: its box once, as for any update.
        a.ui.mensagens.clear();
        // Product 1 carries the unknown tax code 5 and is sent twice. Each run shows one error
        // box, giving two entries, and the row keeps code 5 with no ST value.
        servidor.resposta = Resposta(QStringList{RegistroProduto(1, {{"SITTRIB", "5"}}), depois[1]} + extra);
        for (int vez = 0; vez < 2; ++vez)
            ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true)) << qPrintable(a.ui.Historico());
        EXPECT_EQ(a.ui.Textos("ERRO"), QStringList(2, "-> CST \"005\" Inválido! GetCstCsosnSemOrigem()\r"));
        EXPECT_EQ(Colunas(a.dm, 1, {"SITTRIB", "VLRST"}), (QStringList{"5", "0.00"}));
    }
}

// A full update builds products 1 to 3 and a quantity is typed on 2. Each bad reply must then fail
// with one error box and leave the codes, product 2's columns, product 3's status and the import
// time as they were.
TEST(AtualizarProdutos, FalhaDeixaOCatalogoAnteriorComoEstava) {
    AmbienteBanco a;
    ServidorFixo servidor{Resposta({RegistroProduto(1), RegistroProduto(2), RegistroProduto(3)})};
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), false));
    DigitaQuantidade(a.dm, 2, 7);
    const QDateTime importacao = a.ctx.DadosCli.DtLastImport;
    const QStringList antes = Colunas(a.dm, 2, {"PRECOFINAL", "QNT", "STATUS"});

    // 250 characters, which the NOME column refuses with a truncation error.
    const QString longo = QString(250, 'X');
    const QByteArray nomeLongo = Aspas(longo);
    const struct {
        const char* o_que;
        QByteArray resposta;
        QString mensagem; // what the box says between the title and the product
        QString produto;
    } casos[] = {
        {"missing member",
         Resposta({RegistroProduto(2, {{"PRECOV", "\"20.00\""}}), RegistroProduto(3, {{"PRECOV", nullptr}})}),
         "Campo \"PRECOV\" não encontrado", "3"},
        {"integer that is a word",
         Resposta({RegistroProduto(2), RegistroProduto(3, {{"SITTRIB", "\"dez\""}})}),
         "Campo \"SITTRIB\" não é um número inteiro", "3"},
        {"fraction read as integer", Resposta({RegistroProduto(3, {{"CODGRUPO", "1.5"}})}),
         "Campo \"CODGRUPO\" não é um número inteiro", "3"},
        {"object read as text", Resposta({RegistroProduto(3, {{"UND", "{}"}})}),
         "Campo \"UND\" não pode ser lido como texto", "3"},
        {"ST member missing",
         Resposta({RegistroProduto(3, {{"SITTRIB", "10"}, {"ALIQ_MVA_AJUSTADA", nullptr}})}),
         "Campo \"ALIQ_MVA_AJUSTADA\" não encontrado", "3"},
        {"value the column refuses",
         Resposta({RegistroProduto(2), RegistroProduto(3, {{"NOME", nomeLongo.constData()}})}),
         "string right truncation", "3"},
        {"photo date that is no date", Resposta({RegistroProduto(3, {{"DTFOTO", "\"ontem\""}})}),
         "Data inválida em DTFOTO: \"ontem\"", "3"},
        {"broken JSON after a record", Resposta({RegistroProduto(2)}).replace("}]", "},{\"COD\": ]"),
         "JSON inválido", ""},
        {"record that is no object", Resposta({RegistroProduto(2)}).replace("}]", "},7]"),
         "Registro não é um objeto JSON", ""},
    };
    // A partial update of a large reply reads every record before it writes any: it fails as
    // early and as whole.
    const QByteArray enchimento = Resposta(Enchimento()).chopped(1) + ',';
    // Each case runs first as a full update and then as a partial one.
    for (bool parcial : {false, true}) {
        for (const auto& c : casos) {
            const std::string caso = std::string(c.o_que) + (parcial ? " (partial)" : "");
            a.ui.mensagens.clear();
            // For the partial runs the 3000 fillers come first. The filler array loses its closing
            // bracket and gains a comma, and the case reply loses its opening bracket, so the two
            // join into one array with the bad records last.
            servidor.resposta = parcial ? enchimento + c.resposta.mid(1) : c.resposta;
            EXPECT_FALSE(AtualizarProdutos(a.dm, servidor.Busca(), parcial)) << caso;
            const QStringList erros = a.ui.Textos("ERRO");
            // Exactly one error box per failed run, whatever the cause.
            ASSERT_EQ(erros.size(), 1) << caso << qPrintable(a.ui.Historico());
            EXPECT_TRUE(erros[0].startsWith("Erro ao Atualizar Produtos!\r")) << caso;
            EXPECT_TRUE(erros[0].contains(c.mensagem)) << caso << ": " << qPrintable(erros[0]);
            // The message ends with the product code. For broken JSON or a non-object record there
            // is no product, so it ends with "Prod.: ".
            EXPECT_TRUE(erros[0].endsWith("\rProd.: " + c.produto)) << caso << ": " << qPrintable(erros[0]);
            EXPECT_EQ(Codigos(a.dm), (QList<int>{1, 2, 3})) << caso;
            // In the "missing member" case product 2's new price 20.00 comes before the bad
            // record, so this check shows an already-read good record is not kept.
            EXPECT_EQ(Colunas(a.dm, 2, {"PRECOFINAL", "QNT", "STATUS"}), antes) << caso;
            EXPECT_EQ(Colunas(a.dm, 3, {"STATUS"}), QStringList{"1"}) << caso;
            EXPECT_EQ(a.ctx.DadosCli.DtLastImport, importacao) << caso;
            // No write transaction is left open after a failure.
            EXPECT_FALSE(a.dm.TransWrite.Active()) << caso;
        }
    }

    // A fetch that fails touches nothing; its text is shown when there is one.
    a.ui.mensagens.clear();
    // With falha set, the fetch returns false with erro as its text, and the update shows that
    // text and stores it in MsgErroSQL.
    servidor.falha = true;
    servidor.erro = "Retorno em Branco para \"PRODUTOS\"";
    EXPECT_FALSE(AtualizarProdutos(a.dm, servidor.Busca(), false));
    EXPECT_EQ(a.ui.Textos("ERRO"), QStringList{servidor.erro});
    EXPECT_EQ(a.ctx.MsgErroSQL, servidor.erro);
    servidor.erro.clear();
    a.ui.mensagens.clear();
    // With an empty error text nothing is shown, and the catalogue still holds 1 to 3.
    EXPECT_FALSE(AtualizarProdutos(a.dm, servidor.Busca(), false));
    EXPECT_TRUE(a.ui.Textos("ERRO").isEmpty());
    EXPECT_EQ(Codigos(a.dm), (QList<int>{1, 2, 3}));
}

} // namespace
