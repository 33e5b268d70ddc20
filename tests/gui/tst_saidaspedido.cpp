// "Imprimir Pedido", "Salvar PDF" and "Exportar CSV" offscreen over a fresh database: the print
// preview shows the order's pages, the files are written, an empty order is refused with a box.
#include "db/RotinasBanco.h"
#include "orders/ui/SaidasPedido.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/support/RespondeMensagens.h"
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fresh database in `a`, a temporary folder for the written files, and a responder for message
// boxes. Members are built before the constructor body runs, so `a.dm` is ready when the
// constructor inserts rows.
struct Ambiente {
    void Executa(const QString& sql) {
        QString erro;
        ExecuteSQL(a.dm, sql, erro);
        // An SQL error is only logged, so a failed insert shows up later as a wrong count or text,
        // not here.
        if (!erro.isEmpty()) qWarning() << erro;
    }
    // Order 5 with `itens` items, and nothing typed.
    explicit Ambiente(int itens) {
        // Order 5 for client 4512 with a total of 100 and no ST; the printing and export calls
        // below ask for it by this code.
        Executa("INSERT INTO PEDIDOS (COD_PED, CODCLI, NTERM_PED, DTHR_PED, TOTAL_PED, STATUS_PED, ST_PED) "
                "VALUES (5, 4512, '1', '2026-03-05 10:00:00', 100.00, 1, 0)");
        // Item i gets product i at 2.5 and an order line of 4 units with subtotal 10. With `itens`
        // at 0 the order exists but has no lines.
        for (int i = 1; i <= itens; ++i) {
            Executa(QString("INSERT INTO PRODUTOS (COD, NOME, STATUS, PRECOFINAL, QNT) VALUES (%1, 'ITEM "
                            "%1', 1, 2.5, 0)")
                        .arg(i));
            Executa(
                QString("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI, ST_PI) "
                        "VALUES (5, %1, 4, 2.5, 10, 0)")
                    .arg(i));
        }
    }
    AmbienteBanco a;
    QTemporaryDir pasta;
    // Answers the boxes raised during the calls and keeps their texts in `textos`, in the order
    // they appeared.
    RespondeMensagens caixas;
};

} // namespace

class TstSaidasPedido : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void PreviaDeImpressaoComAsPaginasDoPedido() {
        Ambiente e(150);
        int paginas = 0;
        // Runs when the preview dialog opens. `updatePreview` lays the pages out before they are
        // counted, and `reject` closes the dialog so `ImprimirPedido` returns.
        e.caixas.Quando<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
            QCOMPARE(d.objectName(), "PreviaImpressaoPedido");
            auto* previa = d.findChild<QPrintPreviewWidget*>();
            QVERIFY(previa);
            previa->updatePreview();
            paginas = previa->pageCount();
            d.reject();
        });
        ImprimirPedido(nullptr, e.a.ctx, e.a.dm, 5);
        // 150 lines of the order fill three preview pages.
        QCOMPARE(paginas, 3);
    }

    void PdfECsvGravados() {
        Ambiente e(2);
        const QString pdf = e.pasta.filePath("p.pdf"), csv = e.pasta.filePath("p.csv");
        QVERIFY(SalvarPdfPedido(nullptr, e.a.ctx, e.a.dm, 5, pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every PDF file begins with the five bytes "%PDF-".
        QCOMPARE(f.read(5), "%PDF-");
        QVERIFY(ExportarCsvPedido(nullptr, e.a.ctx, e.a.dm, 5, csv));
        QFile c(csv);
        QVERIFY(c.open(QIODevice::ReadOnly));
        // The two-item order writes three CRLF-ended lines.
        QCOMPARE(c.readAll().count("\r\n"), 3);
    }

    void PedidoVazioOuInexistenteNaoGravaNada() {
        Ambiente e(0);
        // One queued "OK" for each expected box, answered in order.
        e.caixas.Clica("OK").Clica("OK");
        // The order being typed has no products, so the export is refused with the first box and
        // returns false.
        QVERIFY(!ExportarCsvPedido(nullptr, e.a.ctx, e.a.dm, PedidoEmDigitacao, e.pasta.filePath("v.csv")));
        // Order 99 does not exist, so it is refused with the second box.
        QVERIFY(!SalvarPdfPedido(nullptr, e.a.ctx, e.a.dm, 99, e.pasta.filePath("n.pdf")));
        QCOMPARE(e.caixas.textos,
                 (QStringList{"Não Foi Adicionado Nenhum Produto No Pedido.", "Pedido 99 Não Encontrado."}));
        // Neither refusal leaves a file in the folder.
        QVERIFY(QDir(e.pasta.path()).isEmpty());
    }
};

QTEST_MAIN(TstSaidasPedido)
#include "tst_saidaspedido.moc"
