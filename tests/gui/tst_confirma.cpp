// The order buttons and the order commands in the real main window, offscreen, over a fresh
// database: a quantity still in the grid's editor confirmed through the final question and the
// order dialog, recorded and off the grid; "Limpar Ped." answered both ways; the order list's
// popup enabled by status and importing an order's items.
#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/widgets/ComboBoxKey.h"
#include "db/RotinasBanco.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include "ordering/ui/PaginaProdutos.h"
#include "ordering/ui/PedidoJanela.h"
#include "ordering/ui/TFrmDefineCPgto.h"
#include "ordering/ui/TFrmImportaLista.h"
#include "tests/gui/JanelaSobreBanco.h"
#include "tests/ordering/AmbientePedido.h"
#include "tests/support/RespondeMensagens.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

namespace {

struct Tela : JanelaSobreBanco {
    Tela() {
        // The client code and terminal are set before the connection check, and the confirmed
        // order is expected to carry them as CODCLI 77 and NTERM_PED 2.
        ctx.DadosCli.Cod = 77;
        ctx.DadosCli.NTerminal = 2;
        // Without a connection the fixtures stay unset and produtos and pedido stay null, so each
        // test checks conectado before it touches them.
        if (!conectado) return;
        // ANADOR costs 10 and starts with no quantity, while BUSCOPAN costs 4,50 and already has 2
        // in the order. COD 5 is the only payment condition, so the dialog's first index picks it.
        for (const char* sql :
             {"INSERT INTO PRODUTOS (COD, NOME, ESTOQUE, ESTOQUE2, PRECOFINAL, VLRST, QNT, STATUS) "
              "VALUES (1, 'ANADOR', 10, 'Normal', 10, 0, 0, 1)",
              "INSERT INTO PRODUTOS (COD, NOME, ESTOQUE, ESTOQUE2, PRECOFINAL, VLRST, QNT, STATUS) "
              "VALUES (2, 'BUSCOPAN', 10, 'Normal', 4.5, 0, 2, 1)",
              "INSERT INTO CONDPGTO (COD, DESCRICAO, NPCLAS, PM) VALUES (5, 'A VISTA', 1, 0)"})
            Executa(sql);
        // Both pointers point into pages owned by janela, so they are valid only while this Tela
        // lives.
        produtos = &janela.Produtos();
        pedido = &janela.Pedido();
        // The update cycle has its own tests; here the order goes straight to the upload.
        pedido->Passos().AtualizarDadosServidor = nullptr;
        // Each upload is counted instead of sent, and confirming once is expected to leave envios
        // at 1. Returning true reports the send as done.
        pedido->Passos().EnviarPedidos = [this] {
            ++envios;
            return true;
        };
        c.CBEstoque->setChecked(false); // lists
    }

    // Scans column 0 of the grid model for the product code and returns the row, or -1 if the code
    // is not listed.
    int Linha(int cod) {
        ModeloGradeProdutos& m = produtos->Modelo();
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.index(i, 0).data().toInt() == cod) return i;
        return -1;
    }
    // The :: prefix reaches the free function, which this member of the same name would otherwise
    // hide.
    QStringList Linhas(const QString& sql) { return ::Linhas(dm, sql); }

    PaginaProdutos* produtos = nullptr;
    PedidoJanela* pedido = nullptr;
    int envios = 0;
};

} // namespace

class TstConfirma : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The Brazilian locale makes money show with a decimal comma, as in "R$ 39,00" and "59,00".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void confirmaComQuantidadeAindaNoEditor() {
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));
        RespondeMensagens r;
        // The answers are queued in order: "Sim" for the total question, then, once the condition
        // dialog opens, the only condition, an observation with doubled spaces and lowercase
        // words, and Btn1.
        r.Clica("Sim").Quando<TFrmDefineCPgto>([](TFrmDefineCPgto& dlg) {
            dlg.findChild<TComboBoxKey*>("CbCPgto")->setCurrentIndex(0);
            dlg.findChild<QLineEdit*>("EdtObs")->setText("falar  com  joão  da  silva");
            dlg.findChild<QPushButton*>("Btn1")->click();
        });
        // 3 typed into ANADOR's quantity cell, the editor still open.
        t.c.GridProd->setCurrentIndex(t.produtos->Modelo().index(t.Linha(1), ColunaQuantidade));
        t.c.GridProd->setFocus();
        // The key goes to the focused grid and opens its cell editor. The next check proves focus
        // moved into that editor, so 3 is not yet in the model when the button is pressed.
        QTest::keyClick(QApplication::focusWidget(), '3');
        QVERIFY(QApplication::focusWidget() != t.c.GridProd);

        t.c.BtnConfirmaPed->click();

        // 3 × 10,00 + 2 × 4,50 = 39,00, so the total already counts the value still in the editor.
        QCOMPARE(r.textos, QStringList{"Deseja Confirmar Esse Pedido no Valor Total de R$ 39,00 ?"});
        QCOMPARE(t.Linhas("SELECT CODPROD_PI, QNT_PI FROM PEDITENS ORDER BY 1"), (QStringList{"1|3", "2|2"}));
        // The observation is expected back with the doubled spaces collapsed and each word
        // capitalized except "da".
        QCOMPARE(
            t.Linhas("SELECT CODCLI, NTERM_PED, STATUS_PED, TOTAL_PED, CODPGTO_PED, CONDPGTO_PED, OBS_PED "
                     "FROM PEDIDOS"),
            QStringList{"77|2|0|39|5|A VISTA|Falar Com João da Silva"});
        QCOMPARE(t.envios, 1);
        // After confirming, no product keeps a quantity, the filter returns to all products, both
        // rows show and the item counter reads 00.
        QCOMPARE(t.Linhas("SELECT COUNT(*) FROM PRODUTOS WHERE QNT > 0"), QStringList{"0"});
        QVERIFY(t.c.RBTodos->isChecked());
        QCOMPARE(t.produtos->Modelo().rowCount(), 2);
        QCOMPARE(t.c.LbQntItens->text(), QString("Qnt Itens:00"));
    }

    void limparPedido_data() {
        QTest::addColumn<bool>("sim");
        // Each row answers the clear question one way.
        QTest::newRow("nao") << false;
        QTest::newRow("sim") << true;
    }

    void limparPedido() {
        QFETCH(bool, sim);
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        // Starting on page 1 shows that the clear button brings the window back to page 0 in both
        // cases.
        t.c.pag1->setCurrentIndex(1);
        RespondeMensagens r;
        r.Clica(sim ? "Sim" : "Não");
        t.c.BtnLimpaPed->click();
        QCOMPARE(r.textos, QStringList{"Deseja Realmente Limpar Esse Pedido?"});
        QCOMPARE(t.c.pag1->currentIndex(), 0);
        // With "Não", the order filter stays on, BUSCOPAN keeps its 2 and is the only row. With
        // "Sim", the quantities are zeroed, the filter leaves the order and both products show.
        QCOMPARE(t.c.RbPedido->isChecked(), !sim);
        QCOMPARE(t.Linhas("SELECT COUNT(*) FROM PRODUTOS WHERE QNT > 0"), QStringList{sim ? "0" : "1"});
        QCOMPARE(t.produtos->Modelo().rowCount(), sim ? 2 : 1);
    }

    void menuDoPedidoEImportacao() {
        Tela t;
        QVERIFY(t.conectado);
        // These rows remove the order being typed and add order 8 with status 2, holding 4 of
        // product 1.
        for (const char* sql :
             {"UPDATE PRODUTOS SET QNT = 0",
              "INSERT INTO PEDIDOS (COD_PED, STATUS_PED, DTHR_PED) VALUES (8, 2, CURRENT_TIMESTAMP)",
              "INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI) VALUES (8, 1, 4)"}) {
            QString erro;
            ExecuteSQL(t.dm, sql, erro);
            // A failed QVERIFY2 inside the loop ends the whole test function at that statement.
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
        }
        // Reloads the grid from the changed table, so it starts with no typed order.
        t.produtos->Lista().BuscarProdutos(); // no order being typed
        t.janela.show();
        t.c.CbFiltroPedidos->SetPos_PelaKey("TODOS");
        t.c.pag1->setCurrentIndex(1); // lists the orders, the invoiced one current
        // Emitting aboutToShow runs the menu's enabling step without opening the popup. For status
        // 2 only the import entry is expected enabled.
        Q_EMIT t.c.PopupMenu3->aboutToShow();
        QVERIFY(!t.c.ReEnviaressePedido1->isEnabled());
        QVERIFY(!t.c.CancelarPedidoNo1->isEnabled());
        QVERIFY(t.c.ImportarItensdoPedido1->isEnabled());

        RespondeMensagens r;
        // The import asks nothing. It puts 4 of product 1 into the order, goes back to page 0 with
        // the order filter on and lists that single row.
        t.c.ImportarItensdoPedido1->trigger();
        QCOMPARE(r.textos, QStringList{});
        QCOMPARE(t.Linhas("SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0"), QStringList{"1|4"});
        QCOMPARE(t.c.pag1->currentIndex(), 0);
        QVERIFY(t.c.RbPedido->isChecked());
        QCOMPARE(t.produtos->Modelo().rowCount(), 1);
    }

    // A purchase list dropped on the product grid: the preview, "Importar", and the grid, the
    // totals and the order page's outputs following.
    void listaSoltaNaGradeEntraNoPedido() {
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("compras.csv");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A header line and two rows. Code 99 matches no product, so only product 1 is expected to
        // get a quantity, next to BUSCOPAN's existing 2.
        f.write("COD;QTD\r\n1;5\r\n99;1\r\n");
        f.close();
        RespondeMensagens r;
        bool previa = false;
        // previa records that the preview dialog appeared, and its Importar button is pressed from
        // inside it.
        r.Quando<TFrmImportaLista>([&](TFrmImportaLista& dlg) {
            previa = true;
            dlg.findChild<QPushButton*>("BtnImportar")->click();
        });

        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(arquivo)});
        QWidget* area = t.c.GridProd->viewport();
        // The drag-enter must be accepted before the drop, and both events go straight to the
        // viewport.
        QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &entra);
        QVERIFY(entra.isAccepted());
        QDropEvent solta(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &solta);
        // QTRY_VERIFY polls until the preview has shown.
        QTRY_VERIFY(previa);

        QTRY_COMPARE(t.Linhas("SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0 ORDER BY COD"),
                     (QStringList{"1|5", "2|2"}));
        // 5 × 10,00 + 2 × 4,50 = 59,00.
        QTRY_COMPARE(t.c.LbTotal->text(), QString("Total NF:59,00"));
        QCOMPARE(t.produtos->Modelo().index(t.Linha(1), ColunaQuantidade).data().toInt(), 5);

        // The order page's outputs need a selected order.
        auto* imprimir = t.janela.findChild<QToolButton*>("BtnImprimePedido");
        // With no order in PEDIDOS, nothing can be selected on the order page, so printing is off.
        QVERIFY(!imprimir->isEnabled());
        Executa(t, "INSERT INTO PEDIDOS (COD_PED, STATUS_PED, DTHR_PED) VALUES (9, 1, CURRENT_TIMESTAMP)");
        t.c.pag1->setCurrentIndex(1);
        QVERIFY(imprimir->isEnabled());
    }

    // A failing QVERIFY2 returns only from this helper, but the failure is still recorded against
    // the running test.
    static void Executa(Tela& t, const char* sql) {
        QString erro;
        ExecuteSQL(t.dm, sql, erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
};

QTEST_MAIN(TstConfirma)
#include "tst_confirma.moc"
