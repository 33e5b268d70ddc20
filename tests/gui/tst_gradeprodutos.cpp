// The product page of the real main window, offscreen, over a fresh database: the grid's
// formats and colours, typing quantities, the letter jump, the search field, the radio buttons,
// the title sort, and a quantity kept when the window closes.
#include "app/BarraStatus.h"
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/TFrmPrinc.h"
#include "db/RotinasBanco.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include "ordering/ui/PaginaProdutos.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/gui/JanelaSobreBanco.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The window as the process makes it, wired to a fresh database with a small catalogue.
struct Tela : JanelaSobreBanco {
    Tela() {
        ctx.DadosCli.AplicarST = true;
        if (!conectado) return;
        // COD, NOME, ESTOQUE, PRECOFINAL, VLRST, EMPROMOCAO, QNTMAX, SITTRIB, DATAFINALPROMO
        const QString sql =
            "INSERT INTO PRODUTOS (COD, NOME, NOMECOMPLETO, ESTOQUE, ESTOQUE2, PRECOFINAL, VLRST, "
            "EMPROMOCAO, QNTMAX, SITTRIB, DATAFINALPROMO, QNT, STATUS) VALUES (%1, 1)";
        for (const char* v : {"1, 'ANADOR', 'ANADOR', 5, 'Normal', 1234.5, 0.1, 'S', 0, 60, '2030-01-31', 0",
                              "2, 'BUSCOPAN', 'BUSCOPAN', 0, 'Falta', 10, 0, 'S', 0, 0, NULL, 3",
                              "3, 'CATAFLAM', 'CATAFLAM', 5, 'Baixo', 8, 0, 'N', 0, 10, NULL, 7",
                              "4, 'DORFLEX', 'DORFLEX', 10, 'Normal', 4, 0, 'N', 5, 0, NULL, 6",
                              "5, 'MELOXICAM', 'MELOXICAM', 9, 'Normal', 3, 0, 'N', 0, 0, NULL, NULL"})
            Executa(sql.arg(QString::fromLatin1(v)));
        produtos = &janela.Produtos();
        c.CBEstoque->setChecked(false); // lists
    }

    ModeloGradeProdutos& Modelo() { return produtos->Modelo(); }
    int Linha(int cod) {
        for (int i = 0; i < Modelo().rowCount(); ++i)
            if (Modelo().index(i, 0).data().toInt() == cod) return i;
        return -1;
    }
    int CodAtual() { return Modelo().index(c.GridProd->currentIndex().row(), 0).data().toInt(); }
    int QntGravada(int cod) {
        return GetCampoSelect(dm, QString("SELECT QNT FROM PRODUTOS WHERE COD = %1").arg(cod), -1)
            .AsInteger();
    }
    QString Dica() { return c.StatusBar1->Texto(PainelDica); }
    // Keys as the user types them: each one to whatever has the focus (the grid, then its editor).
    static void Digita(const QString& teclas) {
        for (QChar t : teclas)
            QTest::keyClick(QApplication::focusWidget(), t.toLatin1());
    }

    PaginaProdutos* produtos = nullptr;
};

// Answers every message box that opens, keeping its text.
class RespondeCaixas : public QObject {
  public:
    RespondeCaixas() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                vistas << caixa->text();
                caixa->accept();
            }
        });
        timer_.start(5);
    }
    QStringList vistas;

  private:
    QTimer timer_;
};

} // namespace

class TstGradeProdutos : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void coresEFormatos_data() {
        QTest::addColumn<int>("cod");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("fonte");
        QTest::addColumn<QColor>("fundo");
        QTest::addColumn<bool>("negrito");
        const QColor nada, azul(0, 0, 255), vermelho(255, 0, 0), cinza(223, 223, 223);
        const QColor textoJanela = QGuiApplication::palette().color(QPalette::Text);
        const QColor janela = QGuiApplication::palette().color(QPalette::Base);
        // Promotion in stock: blue on the promotion columns only.
        QTest::newRow("promo_nome") << 1 << "NOME"
                                    << "ANADOR" << azul << nada << false;
        QTest::newRow("promo_cod") << 1 << "COD"
                                   << "1" << azul << nada << false;
        QTest::newRow("promo_preco") << 1 << "PRECOFINAL"
                                     << "1.234,50" << azul << nada << false;
        QTest::newRow("promo_comst") << 1 << "PRCOMST"
                                     << "1234,60" << azul << cinza << true;
        QTest::newRow("qnt_zero_vazia") << 1 << "QNT"
                                        << "" << nada << nada << true;
        QTest::newRow("cst_tres_digitos") << 1 << "SITTRIB"
                                          << "060" << nada << nada << false;
        QTest::newRow("validade") << 1 << "DATAFINALPROMO"
                                  << "31/01/2030" << nada << nada << false;
        QTest::newRow("estoque_normal") << 1 << "ESTOQUE2"
                                        << "Normal" << nada << nada << false;
        // Promotion ordered without stock: window text on red replaces the blue.
        QTest::newRow("sem_estoque_nome") << 2 << "NOME"
                                          << "BUSCOPAN" << textoJanela << vermelho << false;
        QTest::newRow("sem_estoque_cod") << 2 << "COD"
                                         << "2" << textoJanela << vermelho << false;
        QTest::newRow("sem_estoque_qnt") << 2 << "QNT"
                                         << "3" << textoJanela << vermelho << true;
        QTest::newRow("sem_estoque_preco_azul") << 2 << "PRECOFINAL"
                                                << "10,00" << azul << nada << false;
        QTest::newRow("sem_estoque_texto") << 2 << "ESTOQUE2"
                                           << "Falta" << vermelho << nada << true;
        // More than the stock: only the quantity, red on the window colour.
        QTest::newRow("acima_estoque_qnt") << 3 << "QNT"
                                           << "7" << vermelho << janela << true;
        QTest::newRow("acima_estoque_nome") << 3 << "NOME"
                                            << "CATAFLAM" << nada << nada << false;
        QTest::newRow("cst_010") << 3 << "SITTRIB"
                                 << "010" << nada << nada << false;
        // More than the maximum.
        QTest::newRow("acima_max_nome") << 4 << "NOME"
                                        << "DORFLEX" << textoJanela << vermelho << false;
        QTest::newRow("acima_max_qnt") << 4 << "QNT"
                                       << "6" << textoJanela << vermelho << true;
        QTest::newRow("max_vermelho") << 4 << "QNTMAX"
                                      << "5" << vermelho << nada << false;
        QTest::newRow("max_zero") << 3 << "QNTMAX"
                                  << "0" << nada << nada << false;
        QTest::newRow("qnt_nula_vazia") << 5 << "QNT"
                                        << "" << nada << nada << true;
    }

    void coresEFormatos() {
        QFETCH(int, cod);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QColor, fonte);
        QFETCH(QColor, fundo);
        QFETCH(bool, negrito);
        Tela t;
        QVERIFY(t.conectado);
        ModeloGradeProdutos& m = t.Modelo();
        QCOMPARE(m.rowCount(), 5);
        int coluna = -1;
        for (int i = 0; i < m.columnCount(); ++i)
            if (m.headerData(i, Qt::Horizontal, Qt::UserRole).toString() == campo) coluna = i;
        QVERIFY(coluna >= 0);
        const QModelIndex i = m.index(t.Linha(cod), coluna);
        QCOMPARE(i.data().toString(), texto);
        QCOMPARE(i.data(Qt::ForegroundRole).value<QColor>(), fonte);
        QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>(), fundo);
        QCOMPARE(i.data(Qt::FontRole).value<QFont>().bold(), negrito);
        // Only the quantity column takes input.
        QCOMPARE(bool(m.flags(i) & Qt::ItemIsEditable), campo == "QNT");
    }

    void digitaQuantidadesNaGrade() {
        Tela t;
        QVERIFY(t.conectado);
        RespondeCaixas caixas;
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));
        QCOMPARE(t.c.LbQntItens->text(), QStringLiteral("Qnt Itens:03"));

        // Digits open the quantity editor; Enter posts, commits, totals and moves on.
        t.c.GridProd->setCurrentIndex(t.Modelo().index(t.Linha(5), ColunaQuantidade));
        t.c.GridProd->setFocus();
        Tela::Digita("12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(t.QntGravada(5), 12);
        QCOMPARE(t.Modelo().index(t.Linha(5), ColunaQuantidade).data().toString(), QStringLiteral("12"));
        QCOMPARE(t.c.LbQntItens->text(), QStringLiteral("Qnt Itens:04"));
        QCOMPARE(t.c.LbTotProd->text(), QStringLiteral("Total Produtos: 146,00"));

        // A letter while typing posts the quantity and jumps; letters never reach the cell.
        t.c.GridProd->setCurrentIndex(t.Modelo().index(t.Linha(1), ColunaQuantidade));
        t.c.GridProd->setFocus();
        Tela::Digita("2m");
        QCOMPARE(t.CodAtual(), 5);
        QCOMPARE(t.QntGravada(1), 2);
        Tela::Digita("c");
        QCOMPARE(t.CodAtual(), 3);
        Tela::Digita("z"); // nothing begins with Z: the row stays
        QCOMPARE(t.CodAtual(), 3);

        // Above the limit: the warning, and 0 stored.
        Tela::Digita("100000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(caixas.vistas, QStringList{"Quant Inválida!"});
        QCOMPARE(t.QntGravada(3), 0);
        QCOMPARE(t.CodAtual(), 4);
        QCOMPARE(t.c.LbTotal->text(), QStringLiteral("Total NF:2.559,20"));
    }

    void pesquisaFiltrosETitulos() {
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));

        // Every keystroke lists; Enter goes to the grid's quantity column.
        t.c.EDTNome->setFocus();
        QTest::keyClicks(t.c.EDTNome, "ca");
        QCOMPARE(t.Modelo().rowCount(), 2); // CATAFLAM, MELOXICAM
        QCOMPARE(t.Dica(), QStringLiteral("2 Produtos Listados"));
        QTest::keyClick(t.c.EDTNome, Qt::Key_Backspace);
        QCOMPARE(t.Modelo().rowCount(), 3); // and BUSCOPAN
        QTest::keyClick(t.c.EDTNome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t.c.GridProd);
        QCOMPARE(t.c.GridProd->currentIndex().column(), ColunaQuantidade);

        // "Pedido Atual" clears the search and lists the order; "Apenas com Estoque" keeps it.
        t.c.RbPedido->click();
        QCOMPARE(t.c.EDTNome->text(), QString());
        QCOMPARE(t.Modelo().rowCount(), 3);
        t.c.CBEstoque->click();
        QCOMPARE(t.Modelo().rowCount(), 3);
        t.c.RbPromocao->click();
        QCOMPARE(t.Modelo().rowCount(), 2);
        t.c.RBTodos->click();
        QCOMPARE(t.Modelo().rowCount(), 5); // with stock or a quantity

        // A title click sorts what is listed, ascending, every time.
        QHeaderView* titulos = t.c.GridProd->horizontalHeader();
        const int preco = 6;
        for (int vez = 0; vez < 2; ++vez) {
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                              QPoint(titulos->sectionViewportPosition(preco) + 5, titulos->height() / 2));
            QStringList ordem;
            for (int i = 0; i < t.Modelo().rowCount(); ++i)
                ordem << t.Modelo().index(i, 1).data().toString();
            QCOMPARE(ordem, (QStringList{"MELOXICAM", "DORFLEX", "CATAFLAM", "BUSCOPAN", "ANADOR"}));
        }
    }

    // A long list paints its first rows at once; the rest join the grid as they are read,
    // the count shows when all are in, and a jump past the rows read so far still finds its row.
    void listaLongaChegaAosPoucos() {
        Tela t;
        QVERIFY(t.conectado);
        QString erro;
        ExecuteSQL(t.dm,
                   "EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 3100) DO BEGIN "
                   "INSERT INTO PRODUTOS (COD, NOME, NOMECOMPLETO, ESTOQUE, QNT, STATUS) VALUES "
                   "(:I, 'GENERICO ' || :I, 'GENERICO ' || :I, 1, 0, 1); I = I + 1; END END",
                   erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QAbstractItemModelTester verificador(&t.Modelo(),
                                             QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));
        t.c.EDTNome->setText("GEN");
        QVERIFY(t.Modelo().rowCount() < 3000);
        QVERIFY(t.Dica() != "3.000 Produtos Listados");
        QTRY_COMPARE(t.Modelo().rowCount(), 3000);
        QCOMPARE(t.Dica(), QString("3.000 Produtos Listados"));
        // The letter jump and the full count on a list still arriving.
        t.c.EDTNome->setText("");
        QVERIFY(t.Modelo().rowCount() < 3005);
        QVERIFY(t.produtos->Lista().SaltaParaLetra(QChar('m')));
        QCOMPARE(t.CodAtual(), 5);
        QCOMPARE(t.dm.TBProd.RecordCount(), 3005);
        QCOMPARE(t.Modelo().rowCount(), 3005);
    }

    void quantidadeEmEdicaoFicaAoFecharAJanela() {
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.janela));
        t.c.GridProd->setCurrentIndex(t.Modelo().index(t.Linha(5), ColunaQuantidade));
        t.c.GridProd->setFocus();
        Tela::Digita("4");
        t.janela.close();
        QCOMPARE(t.QntGravada(5), 4);
    }
};

QTEST_MAIN(TstGradeProdutos)
#include "tst_gradeprodutos.moc"
