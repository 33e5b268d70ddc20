// The "Pedidos" page of the real main window, offscreen, over a fresh database: the filter as the
// window starts, listing when the page shows and when the user (not the program) changes the
// filter or the date, both grids with their titles, formats and grey rows, the OBS edit, the XML
// button and its first warning.
#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/MyDateEdit.h"
#include "db/RotinasBanco.h"
#include "orders/ui/ModeloGradePedido.h"
#include "orders/ui/PaginaPedidos.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/gui/JanelaSobreBanco.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Chave = QStringLiteral("35240199888777000166550010000010011000000124");

struct Tela : JanelaSobreBanco {
    Tela() {
        if (!conectado) return;
        // COD_PED, STATUS_PED, days ago, TOTAL_PED, ST_PED, OBS_PED, CHAVENFE_PED, TOTALAT, TOTALNT, CODNF
        for (const char* v : {"1, 1, 1, 1234.5, 1.5, 'Entregar cedo', NULL, NULL, NULL, NULL",
                              "2, 2, 2, 100, 1.5, 'Faturado', '"
                              "35240199888777000166550010000010011000000124"
                              "', 100, 101.5, 4711",
                              "3, 1, 3, 10, NULL, 'Terceiro', '   ', NULL, NULL, NULL",
                              "4, 0, 400, 10, NULL, NULL, NULL, NULL, NULL, NULL",
                              "5, -1, 0, 10, NULL, NULL, NULL, NULL, NULL, NULL"})
            Executa(
                QString(
                    "INSERT INTO PEDIDOS (COD_PED, STATUS_PED, DTHR_PED, TOTAL_PED, ST_PED, OBS_PED, "
                    "CHAVENFE_PED, TOTALAT_PED, TOTALNT_PED, CODNF_PED, CONDPGTO_PED, CODCLI) "
                    "SELECT c, s, DATEADD(-d DAY TO CAST('2024-06-20 08:30:00' AS TIMESTAMP)), t, st, o, k, "
                    "ta, tn, nf, '30 DIAS', 1234 FROM (SELECT %1 FROM RDB$DATABASE) AS x(c, s, d, t, st, o, "
                    "k, ta, tn, nf)")
                    .arg(v));
        Executa("INSERT INTO PRODUTOS (COD, NOME, STATUS) VALUES (101, 'ANADOR', 1)");
        Executa("INSERT INTO PRODUTOS (COD, NOME, STATUS) VALUES (7, 'BUSCOPAN', 1)");
        Executa("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI, ST_PI) "
                "VALUES (1, 101, 2, 10.13, 20.26, 1.5)");
        Executa("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, QNTAT_PI, PRECO_PI, PRECOAT_PI, "
                "SUBTOTAL_PI) "
                "VALUES (2, 7, 1234.5, 3, 5.1, 5.13, 15.39)");
        pedidos = &janela.Pedidos();
        QObject::connect(pedidos, &PaginaPedidos::BuscaProdutosPedida, [this] { ++buscasProdutos; });
        // FormCreate's initial date, set without the focus: it lists nothing.
        c.EdtDtPedido->setDate(QDate(2024, 6, 20).addDays(-10));
    }
    ModeloGradePedido& Pedidos() { return pedidos->ModeloPedidos(); }
    ModeloGradePedido& Itens() { return pedidos->ModeloItens(); }
    // The COD_PED of every listed order, in order.
    QList<int> Listados() {
        QList<int> r;
        for (int i = 0; i < Pedidos().rowCount(); ++i)
            r << Pedidos().index(i, 0).data().toInt();
        return r;
    }
    int Linha(int cod) { return Listados().indexOf(cod); }
    // A user's click on an order of DBGrid3.
    void Clica(int cod) {
        QTableView* g = c.DBGrid3;
        const QRect r = g->visualRect(Pedidos().index(Linha(cod), 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    PaginaPedidos* pedidos = nullptr;
    int buscasProdutos = 0;
};

} // namespace

class TstPedidos : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void filtroAoIniciar() {
        Tela t;
        QVERIFY(t.conectado);
        QStringList itens;
        for (int i = 0; i < t.c.CbFiltroPedidos->count(); ++i)
            itens << t.c.CbFiltroPedidos->GetKeyIndex(i) + "=" + t.c.CbFiltroPedidos->itemText(i);
        QCOMPARE(itens, QStringList({"-1=Cancelado", "0=Aguardando Envio", "1=Aguardando Retorno",
                                     "2=Pedido Faturado", "3=Pedido Não Atendido", "TODOS=Todos"}));
        QCOMPARE(t.c.CbFiltroPedidos->currentText(), QStringLiteral("Aguardando Retorno"));
        // Nothing is listed before the page shows.
        QCOMPARE(t.Pedidos().rowCount(), 0);
        QVERIFY(!t.c.BtnDownloadXml->isEnabled());
        // Orders sent by the logic reach the list through the port.
        t.ctx.ui.PedidosMudaram();
        QCOMPARE(t.Listados(), QList<int>({1, 3}));
    }

    void listaSoPorMaoDoUsuario() {
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));
        QVERIFY(QTest::qWaitForWindowActive(&t.janela));
        t.c.pag1->setCurrentIndex(1);
        QCOMPARE(t.buscasProdutos, 1);
        QCOMPARE(t.Listados(), QList<int>({1, 3}));
        QCOMPARE(t.c.DBGrid3->currentIndex().row(), 1); // the newest order
        QCOMPARE(t.c.EdtObsPedido->text(), QStringLiteral("Terceiro"));
        QVERIFY(!t.c.BtnDownloadXml->isEnabled()); // a key of blanks is none

        // The program changing the controls lists nothing.
        t.c.DBGrid3->setFocus();
        QVERIFY(t.c.DBGrid3->hasFocus());
        t.c.CbFiltroPedidos->SetPos_PelaKey("TODOS");
        t.c.EdtDtPedido->setDate(QDate(1990, 1, 1));
        QCOMPARE(t.Listados(), QList<int>({1, 3}));
        QCOMPARE(t.buscasProdutos, 1);

        // The user's keys do: the last item, "Todos", from the date edit's 01/01/1990 (too early:
        // from 2010 on); then back to a valid date.
        t.c.CbFiltroPedidos->setCurrentIndex(0);
        t.c.CbFiltroPedidos->setFocus();
        QTest::keyClick(t.c.CbFiltroPedidos, Qt::Key_End);
        QCOMPARE(t.c.CbFiltroPedidos->GetKeySelect(), QStringLiteral("TODOS"));
        QCOMPARE(t.Listados(), QList<int>({1, 2, 3, 4, 5}));
        QCOMPARE(t.buscasProdutos, 2);
        t.c.EdtDtPedido->setFocus();
        t.c.EdtDtPedido->setDate(QDate(2024, 6, 18));
        QCOMPARE(t.Listados(), QList<int>({1, 2, 5}));
        // A day picked in the calendar popup lists like a typed date (the popup holds the focus).
        const int buscas = t.buscasProdutos;
        QTest::mouseClick(t.c.EdtDtPedido, Qt::LeftButton, {},
                          QPoint(t.c.EdtDtPedido->width() - 6, t.c.EdtDtPedido->height() / 2));
        QCalendarWidget* calendario = t.c.EdtDtPedido->calendarWidget();
        QTRY_VERIFY(calendario->isVisible());
        QTRY_VERIFY(QApplication::focusWidget() && calendario->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // the day before
        QCOMPARE(t.c.EdtDtPedido->date(), QDate(2024, 6, 17));
        QCOMPARE(t.buscasProdutos, buscas + 1);
        QTest::keyClick(calendario->window(), Qt::Key_Escape);
        QTRY_VERIFY(!calendario->isVisible());
        t.c.CbFiltroPedidos->setFocus();
        QTest::keyClick(t.c.CbFiltroPedidos, Qt::Key_Home);
        QCOMPARE(t.Listados(), QList<int>({5})); // "Cancelado"
    }

    void gradesBotaoEObservacao() {
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));
        t.c.CbFiltroPedidos->SetPos_PelaKey("TODOS");
        t.c.pag1->setCurrentIndex(1);
        QCOMPARE(t.Listados(), QList<int>({1, 2, 3, 5}));
        // The status is not cut: the column grows to its longest text.
        QVERIFY(t.c.DBGrid3->columnWidth(6) >
                t.c.DBGrid3->fontMetrics().horizontalAdvance("Aguardando Retorno"));

        QStringList titulos;
        for (int i = 0; i < t.Pedidos().columnCount(); ++i)
            titulos << t.Pedidos().headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titulos,
                 QStringList({"CodPed", "Data / Hora", "Tot. Pedido", "Tot. Atendido", "Tot. ST", "Tot NFe",
                              "Situação Pedido", "Num NFe", "CondPgto", "Observação", "CodCli"}));
        auto celula = [&](int cod, int coluna) {
            return t.Pedidos().index(t.Linha(cod), coluna).data().toString();
        };
        QCOMPARE(celula(1, 1), QStringLiteral("19/06/24 08:30"));
        QCOMPARE(celula(1, 2), QStringLiteral("1.234,50"));
        QCOMPARE(celula(1, 3), QString()); // NULL
        QCOMPARE(celula(2, 5), QStringLiteral("101,50"));
        QCOMPARE(celula(1, 6), QStringLiteral("Aguardando Retorno"));
        QCOMPARE(celula(2, 6), QStringLiteral("Pedido Faturado"));
        QCOMPARE(celula(5, 6), QStringLiteral("Cancelado"));
        QCOMPARE(celula(2, 7), QStringLiteral("4711"));
        // Record numbers 2, 4, ... are grey; 1, 3, ... keep the grid's colour.
        const QColor cinza(210, 210, 210);
        for (int linha = 0; linha < t.Pedidos().rowCount(); ++linha)
            QCOMPARE(t.Pedidos().index(linha, 3).data(Qt::BackgroundRole).value<QColor>(),
                     linha % 2 ? cinza : QColor());

        // The user's row becomes the current order: its key, its observation, its items.
        t.Clica(2);
        QVERIFY(t.c.BtnDownloadXml->isEnabled());
        QCOMPARE(t.c.EdtObsPedido->text(), QStringLiteral("Faturado"));
        QCOMPARE(t.Itens().rowCount(), 1);
        QStringList item;
        for (int i = 0; i < t.Itens().columnCount(); ++i)
            item << t.Itens().headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() + "=" +
                        t.Itens().index(0, i).data().toString();
        QCOMPARE(item, QStringList({"Produto=07", "Nome Produto=BUSCOPAN", "Qnt_Ped=1234,5", "Qnt Atend=03",
                                    "Preço=5,10", "Preço Atend=5,13", "Subtotal=15,39", "Icms ST="}));
        QCOMPARE(t.Itens().index(0, 0).data(Qt::BackgroundRole), QVariant());

        t.Clica(1);
        QVERIFY(!t.c.BtnDownloadXml->isEnabled());
        QCOMPARE(t.c.EdtObsPedido->text(), QStringLiteral("Entregar cedo"));
        QCOMPARE(t.Itens().index(0, 1).data().toString(), QStringLiteral("ANADOR"));

        // "Download XML" without the distributor's address: its first warning.
        t.Clica(2);
        // The box is answered from inside its own loop.
        QString aviso;
        QTimer::singleShot(0, &t.janela, [&aviso] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                aviso = caixa->text();
                caixa->accept();
            }
        });
        QTest::mouseClick(t.c.BtnDownloadXml, Qt::LeftButton);
        QCOMPARE(aviso, QStringLiteral("URL de Download NÃO Definida, Entre em Contato com o Suporte!"));
    }
};

QTEST_MAIN(TstPedidos)
#include "tst_pedidos.moc"
