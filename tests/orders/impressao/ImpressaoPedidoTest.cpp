// The printed order as a PDF file read back by pdftotext, page by page, and the CSV export read
// back as bytes: a recorded order with its return, a long one over several pages, the order
// being typed, and an order that does not exist.
#include "db/RotinasBanco.h"
#include "orders/CsvPedido.h"
#include "orders/impressao/DocumentoPedido.h"
#include "tests/dbsupport/BancoTeste.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The client set here is what the printed header is checked against: code 4512 matches CODCLI of
// order 7, and CNPJ 12345678000195 is expected back formatted as 12.345.678/0001-95.
struct AmbienteImpressao : AmbienteBanco {
    AmbienteImpressao() {
        ctx.DadosCli.Cod = 4512;
        ctx.DadosCli.NomeCli = "DROGARIA BOA SAUDE LTDA";
        ctx.DadosCli.CNPJCli = "12345678000195";
        ctx.DadosCli.NomeDistrib = "Morvane Distribuidora";
        ctx.DadosCli.FoneDistrib = "(11) 4002-8922";
        // With ST applied, the typed-order test expects Total NF 15,00, which is 13,50 of products
        // plus 1,50 of ST (3 × 0.50).
        ctx.DadosCli.AplicarST = true;
    }
    // An ASSERT failing here returns only from this helper; the calling test keeps running with
    // the failure recorded.
    void Executa(const QString& sql) {
        QString erro;
        ExecuteSQL(dm, sql, erro);
        ASSERT_TRUE(erro.isEmpty()) << qPrintable(sql) << qPrintable(erro);
    }
    // Every product gets VLRST 0.50, maker EMS and status 1; qnt is the quantity being typed for
    // it. The three-argument arg fills %2 to %4 in one pass, so a '%' inside a name is not
    // substituted again.
    void Produto(int cod, const QString& nome, const QString& barras, int qnt = 0,
                 const char* preco = "10.00") {
        Executa(
            QString("INSERT INTO PRODUTOS (COD, NOME, FABRICANTE, CODBARRA, STATUS, PRECOFINAL, VLRST, QNT) "
                    "VALUES (%1, '%2', 'EMS', '%3', 1, %4, 0.50, %5)")
                .arg(cod)
                .arg(nome, barras, preco)
                .arg(qnt));
    }
    // Order 7, returned: one item attended in part, one item whose product left the catalogue.
    void PedidoComRetorno(int itensExtras = 0) {
        // STATUS_PED 2 is expected to print as "Pedido Faturado"; the totals 1234.56, 1000.00 and
        // 1010.00 print as Tot. Pedido, Tot. Atendido and Tot NFe.
        Executa(
            "INSERT INTO PEDIDOS (COD_PED, CODCLI, NTERM_PED, DTHR_PED, TOTAL_PED, TOTALAT_PED, TOTALNT_PED, "
            "STATUS_PED, CODNF_PED, ST_PED, CODPGTO_PED, OBS_PED, CONDPGTO_PED, IDPEDIDOWEB_PED) VALUES "
            "(7, 4512, '1', '2026-03-05 14:30:15', 1234.56, 1000.00, 1010.00, 2, 4711, 10.00, 3, "
            "'Entregar Cedo', '30/60 DIAS', 'EABC123456000007')");
        Produto(101, "AMOXICILINA 500MG", "7891234567895");
        // 12 asked, 10 attended at 25.50; the stored subtotal 255.00 is 10 × 25.50, and print and
        // CSV show it as stored.
        Executa("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, QNTAT_PI, PRECO_PI, PRECOAT_PI, "
                "SUBTOTAL_PI, "
                "ST_PI) VALUES (7, 101, 12, 10, 25.90, 25.50, 255.00, 1.20)");
        // Product 999 has no PRODUTOS row and the attended columns are left NULL, so barcode,
        // name, attended quantity and attended price come out empty.
        Executa("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI, ST_PI) "
                "VALUES (7, 999, 2, 3.10, 6.20, 0)");
        for (int i = 0; i < itensExtras; ++i) {
            // The zero-padded three-digit number (000 to 149) lets the multi-page test count every
            // item with PRODUTO LONGO \d{3}.
            Produto(1000 + i, QString("PRODUTO LONGO %1").arg(i, 3, 10, QChar('0')), "");
            Executa(
                QString("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI, ST_PI) "
                        "VALUES (7, %1, 1, 10, 10, 0)")
                    .arg(1000 + i));
        }
    }
    // The PDF's pages as text, in their layout.
    QStringList PaginasPdf(int numero) {
        // Reads the order as it would be printed, writes it as a PDF in the temporary folder
        // (overwriting any earlier one) and reads it back through pdftotext.
        PedidoImpresso p;
        QString erro;
        EXPECT_TRUE(LePedidoImpresso(ctx, dm, numero, p, erro)) << qPrintable(erro);
        const QString pdf = pasta.filePath("pedido.pdf");
        EXPECT_TRUE(SalvaPdfPedido(p, pdf, erro)) << qPrintable(erro);
        QProcess pdftotext;
        // "-layout" keeps the column order on each line; "-" sends the text to standard output.
        pdftotext.start(PDFTOTEXT, {"-layout", pdf, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        EXPECT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
        // pdftotext ends each page with a form feed, so the split leaves an empty last piece,
        // which is dropped next.
        QStringList paginas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
        if (paginas.last().trimmed().isEmpty()) paginas.removeLast();
        return paginas;
    }
    QTemporaryDir pasta;
};

} // namespace

TEST(ImpressaoPedido, PedidoGravadoComRetornoNumaPagina) {
    AmbienteImpressao a;
    a.PedidoComRetorno();
    const QStringList paginas = a.PaginasPdf(7);
    ASSERT_EQ(paginas.size(), 1);
    const QString& t = paginas[0];
    for (const char* esperado : {"Pedido 7",
                                 "Página 1 de 1",
                                 "DROGARIA BOA SAUDE LTDA",
                                 "12.345.678/0001-95",
                                 "4512",
                                 "Morvane Distribuidora",
                                 "(11) 4002-8922",
                                 "EABC123456000007",
                                 "05/03/2026 14:30:15",
                                 "Pedido Faturado",
                                 "30/60 DIAS",
                                 "Entregar Cedo",
                                 "AMOXICILINA 500MG",
                                 "7891234567895",
                                 "25,90",
                                 "255,00",
                                 "1,20",
                                 "Tot. Pedido",
                                 "1.234,56",
                                 "Tot. Atendido",
                                 "1.000,00",
                                 "Tot NFe",
                                 "1.010,00",
                                 "4711"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << qPrintable(t);
    // The attended quantity beside the ordered one; the item without product still printed.
    EXPECT_TRUE(
        t.contains(QRegularExpression("7891234567895\\s+AMOXICILINA 500MG\\s+EMS\\s+12\\s+10\\s+25,90")))
        << qPrintable(t);
    // \b keeps 999 from matching the tail of a longer number; its quantity 2 and price 3,10 follow
    // it directly because the product columns are empty.
    EXPECT_TRUE(t.contains(QRegularExpression("\\b999\\s+2\\s+3,10"))) << qPrintable(t);
}

TEST(ImpressaoPedido, PedidoLongoEmVariasPaginasComCabecalhoEmCada) {
    AmbienteImpressao a;
    // 2 items plus 150 extra makes 152 lines, enough for at least three pages.
    a.PedidoComRetorno(150);
    const QStringList paginas = a.PaginasPdf(7);
    ASSERT_GE(paginas.size(), 3);
    int itens = 0;
    for (int i = 0; i < paginas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(paginas[i].contains("Pedido 7"));
        EXPECT_TRUE(paginas[i].contains("DROGARIA BOA SAUDE LTDA"));
        EXPECT_TRUE(paginas[i].contains("Subtotal"));
        EXPECT_TRUE(paginas[i].contains(QString("Página %1 de %2").arg(i + 1).arg(paginas.size())));
        // The order totals appear on the last page only.
        EXPECT_EQ(paginas[i].contains("Tot. Pedido"), i == paginas.size() - 1);
        // Summing the per-page counts to exactly 150 shows that no item is lost or repeated at a
        // page break.
        itens += int(paginas[i].count(QRegularExpression("PRODUTO LONGO \\d{3}")));
    }
    EXPECT_EQ(itens, 150) << "every item exactly once";
}

TEST(ImpressaoPedido, PedidoEmDigitacaoComOsTotaisDaTela) {
    AmbienteImpressao a;
    a.Produto(1, "BUSCOPAN", "96385074", 3, "4.50");
    a.Produto(2, "DORFLEX", "7891000100103", 0);
    // BUSCOPAN is typed with 3 at 4.50, giving 13,50 and one item (printed "01"); DORFLEX has
    // quantity 0.
    const QStringList paginas = a.PaginasPdf(PedidoEmDigitacao);
    ASSERT_EQ(paginas.size(), 1);
    for (const char* esperado : {"Pedido em Digitação", "Em Digitação", "BUSCOPAN", "Total Produtos", "13,50",
                                 "Qnt Itens", "01", "Total ST", "1,50", "Total NF", "15,00"})
        EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                      << qPrintable(paginas[0]);
    // A product with quantity 0 is not part of the typed order.
    EXPECT_FALSE(paginas[0].contains("DORFLEX"));
}

TEST(ImpressaoPedido, CsvDoPedidoLidoDeVolta) {
    AmbienteImpressao a;
    a.PedidoComRetorno();
    // A name holding the separator and quotes must come out quoted, with its inner quotes doubled.
    a.Executa("UPDATE PRODUTOS SET NOME = 'AMOXI; \"GENERICO\"' WHERE COD = 101");
    const QString arquivo = a.pasta.filePath("pedido.csv");
    QString erro;
    ASSERT_TRUE(ExportaCsvPedido(a.ctx, a.dm, 7, arquivo, erro)) << qPrintable(erro);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Expected bytes: a UTF-8 byte order mark, ';' separators, decimal commas and CRLF line ends.
    // The row for product 999 leaves barcode, name and attended fields empty, and its ST is 0,00.
    EXPECT_EQ(f.readAll().toStdString(),
              "\xEF\xBB\xBF"
              "Código de Barras;Código;Nome;Qnt Pedida;Qnt Atendida;Preço;Preço Atendido;ST;Subtotal\r\n"
              "7891234567895;101;\"AMOXI; \"\"GENERICO\"\"\";12;10;25,90;25,50;1,20;255,00\r\n"
              ";999;;2;;3,10;;0,00;6,20\r\n");

    // A missing order fails with its message and creates no file.
    EXPECT_FALSE(ExportaCsvPedido(a.ctx, a.dm, 99, a.pasta.filePath("nada.csv"), erro));
    EXPECT_EQ(erro, "Pedido 99 Não Encontrado.");
    EXPECT_FALSE(QFile::exists(a.pasta.filePath("nada.csv")));
}

// The page as a picture (the preview a window may show): A4 in shape, printed on. With
// ZUNA_CAPTURAS set, saved there.
TEST(ImpressaoPedido, PaginaComoImagem) {
    AmbienteImpressao a;
    a.PedidoComRetorno(25);
    PedidoImpresso p;
    QString erro;
    ASSERT_TRUE(LePedidoImpresso(a.ctx, a.dm, 7, p, erro)) << qPrintable(erro);
    // Renders the first page (index 0) to an image.
    const QImage img = ImagemPaginaPedido(p, 0, 110);
    // A4 is 297 by 210 mm, a ratio of about 1.414.
    EXPECT_NEAR(double(img.height()) / img.width(), 297.0 / 210.0, 0.01);
    int escuros = 0;
    // Sampling every third pixel on each axis checks a ninth of the image; more than 500 samples
    // darker than mid-grey show that the page was painted.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            escuros += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(escuros, 500);
    if (const QString fotos = qEnvironmentVariable("ZUNA_CAPTURAS"); !fotos.isEmpty())
        img.save(fotos + "/pedido-impresso.png");
}
