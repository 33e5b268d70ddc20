// The main window, offscreen, as the user meets it: layout, profile look, lock, hints and keys.
#include "app/Edicao.h"
#include "app/PortaEncaminhada.h"
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Contexto.h"

#include "common/Versao.h"
#include "common/widgets/MyDateEdit.h"
#include "db/TDM.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// The window as the process entry makes it, for one distributor code.
struct Janela {
    // Each step runs before FormCreate: the counter is connected first, so a start-up request
    // emitted while the window is being created is counted too; the edition is set next; and the
    // port is pointed at the window, so anything sent through the context during creation reaches
    // it.
    explicit Janela(const QString& id) {
        // The start-up steps have their own tests; here the timer only counts.
        QObject::connect(&janela, &TFrmPrinc::SequenciaInicialPedida, [this] { ++sequencias; });
        DefineEdicao(ctx, id);
        porta.Destino(&janela);
        janela.FormCreate({}, QDir::tempPath());
    }
    // The destructor body runs before any member is destroyed, so the port stops pointing at the
    // window before janela, the last member declared and so the first destroyed, goes away.
    ~Janela() { porta.Destino(nullptr); }

    // Looks a child up by object name and type, QWidget by default; findChild gives nullptr when
    // no child matches, which the checks that loop over names rely on to report the missing name.
    template <class T = QWidget> T* W(const char* nome) {
        return janela.findChild<T*>(QString::fromLatin1(nome));
    }
    // Reads the text of panel i of the status bar; it assumes StatusBar1 exists and dereferences
    // the lookup directly.
    QString Painel(int i) { return W<BarraStatusPaineis>("StatusBar1")->Texto(i); }

    // Members are built in declaration order, and each needs the one before it: the context takes
    // the port, TDM takes the context, and the window takes both.
    PortaEncaminhada porta;
    Contexto ctx{porta};
    TDM dm{ctx};
    TFrmPrinc janela{ctx, dm};
    // Incremented once per SequenciaInicialPedida; the first test expects it to reach exactly 1.
    int sequencias = 0;
};

// Answers every modal window that opens, keeping what it showed: message boxes are confirmed,
// dialogs cancelled.
class RespondeCaixas : public QObject {
  public:
    // Polls every 5 ms, so it also answers boxes opened inside a nested modal event loop, such as
    // one raised while Janela is still being constructed. QMessageBox derives from QDialog, so it
    // must be tested first; otherwise message boxes would fall into the dialog branch and be
    // rejected.
    RespondeCaixas() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
                vistas << caixa->windowTitle() + "|" + caixa->text();
                caixa->accept();
            } else if (auto* dialogo = qobject_cast<QDialog*>(modal); dialogo && dialogo->isVisible()) {
                vistas << dialogo->windowTitle();
                dialogo->reject();
            }
        });
        timer_.start(5);
    }
    // In order of appearance: "title|text" for message boxes and the title alone for other
    // dialogs.
    QStringList vistas;

  private:
    QTimer timer_;
};

// The Window role is the one the profile colour is expected in, compared against white or orange
// in the appearance test.
QColor CorDeFundo(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

} // namespace

// Every test shares one temporary program folder; fecharApagaOsTemporarios checks that PathSistema
// is this folder plus a trailing slash.
class TstFrmPrinc : public QObject {
    Q_OBJECT
    QTemporaryDir programa;

  private Q_SLOTS:
    // ZUNA_HOME points into the temporary folder, so files such as Files/Janela.ini are written
    // there; ZUNA_SERVIDOR1 is cleared for every test.
    void initTestCase() {
        QVERIFY(programa.isValid());
        qputenv("ZUNA_HOME", programa.path().toUtf8());
        qunsetenv("ZUNA_SERVIDOR1");
    }

    void janelaComPaginasGradeEBarraDeStatus() {
        Janela j(QStringLiteral("KA"));
        // The spy exists before show(), so the completion signal cannot fire before it is being
        // watched.
        QSignalSpy inicio(&j.janela, &TFrmPrinc::SequenciaInicialConcluida);
        j.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.janela));

        QCOMPARE(j.janela.windowTitle(),
                 QStringLiteral("ZUNA - Pedido Eletrônico - MORVANE - Versão: ") + VersaoPrograma);
        QVERIFY(j.janela.minimumSize() == QSize(800, 600));

        auto* pag1 = j.W<QTabWidget>("pag1");
        QCOMPARE(pag1->count(), 3);
        QCOMPARE(pag1->tabText(0), QStringLiteral("Produtos"));
        QCOMPARE(pag1->tabText(1), QStringLiteral("Pedidos"));
        QCOMPARE(pag1->tabText(2), QStringLiteral("Sobre / Suporte"));
        QCOMPARE(pag1->currentIndex(), 0);
        QCOMPARE(pag1->widget(0)->objectName(), QStringLiteral("tab1"));
        QCOMPARE(pag1->widget(2)->objectName(), QStringLiteral("tab3"));

        // Nine panels: width, alignment, fixed captions.
        auto* barra = j.W<BarraStatusPaineis>("StatusBar1");
        // The first eight panels have exact widths; the last is only checked to be at least 400,
        // since it may stretch.
        QCOMPARE(barra->Quantidade(), 9);
        const int larguras[] = {100, 50, 70, 250, 70, 50, 50, 50, 400};
        for (int i = 0; i < 9; ++i) {
            QLabel* painel = barra->Painel(i);
            if (i < 8)
                QCOMPARE(painel->width(), larguras[i]);
            else
                QVERIFY(painel->width() >= 400);
            // Only panels 3 and 8 are left-aligned; dicasAvisoEBarraDeStatus shows that they hold
            // the client name and the hints, while every other panel is centred.
            const bool esquerda = i == 3 || i == 8;
            QCOMPARE(bool(painel->alignment() & Qt::AlignLeft), esquerda);
            QCOMPARE(bool(painel->alignment() & Qt::AlignHCenter), !esquerda);
        }
        // Panels 0, 2, 4 and 7 hold fixed captions; 1, 3, 5 and 6 receive values from
        // AtualizaBarraStatus.
        QCOMPARE(j.Painel(0), QStringLiteral("Cod_Cliente:"));
        QCOMPARE(j.Painel(2), QStringLiteral("Nome:"));
        QCOMPARE(j.Painel(4), QStringLiteral("Terminal:"));
        QCOMPARE(j.Painel(7), QStringLiteral("Serv1"));

        // The product grid: 19 columns in order, no rows before the catalogue arrives.
        auto* grade = j.W<QTableView>("GridProd");
        const QStringList titulos = {
            "Cod", "Nome",     "Qnt_Ped",   "QntMax",     "Laboratório", "PrLista",        "Preço",
            "ST",  "Preco+ST", "PrFabrica", "PMC",        "Estoque",     "Valid_Promoção", "Categoria",
            "Und", "CST",      "Control",   "Referência", "Princ_Ativo"};
        // 19 titles; an empty model here means no catalogue has been loaded yet.
        QCOMPARE(grade->model()->columnCount(), titulos.size());
        QCOMPARE(grade->model()->rowCount(), 0);
        for (int i = 0; i < titulos.size(); ++i) {
            QCOMPARE(grade->model()->headerData(i, Qt::Horizontal).toString(), titulos[i]);
            QVERIFY(!grade->isColumnHidden(i));
        }
        // Column 2 shows "Qnt_Ped" but carries "QNT" in the UserRole header data, so the two must
        // not be confused.
        QCOMPARE(grade->model()->headerData(2, Qt::Horizontal, Qt::UserRole).toString(),
                 QStringLiteral("QNT"));

        // Controls other code finds by name, with their design-time state.
        for (const char* nome : {"PnTop",          "BtnAtualiza",   "BtnConfirmaPed",  "Panel1",
                                 "BtnLimpaPed",    "SpeedButton1",  "BtnClose",        "PnPesquisa",
                                 "EDTNome",        "Pan3",          "LbQntItens",      "LbTotProd",
                                 "LbTotST",        "LbTotal",       "PnFiltroPedidos", "CbFiltroPedidos",
                                 "DBGrid3",        "PnobsPedido",   "DBGrid2",         "PnBotoes",
                                 "BtnDownloadXml", "LbFoneDistrib", "ImgMorvane",      "ImgBravik",
                                 "lbl12",          "btn4",          "btnAtualizacao",  "LbInf",
                                 "ProgressBar1"})
            QVERIFY2(j.W(nome), nome);
        for (const char* nome : {"PopupMenu1", "Manutencao1", "PopupSuporte", "PopupMenu2", "PopupMenu3"})
            QVERIFY2(j.janela.findChild<QMenu*>(QString::fromLatin1(nome)), nome);
        for (const char* nome :
             {"LimparTodosPedidosConcludos1", "ExcluirProdutos1", "Proxy1", "AbrirAnyDesk",
              "AtualizarSuporte1", "AtualizarZUNAModoAlternativo1", "ImportarItensdoPedido1"})
            QVERIFY2(j.janela.findChild<QAction*>(QString::fromLatin1(nome)), nome);
        // Design-time state: all products selected, stock filter on, total zero, progress bar
        // hidden.
        QVERIFY(j.W<QRadioButton>("RBTodos")->isChecked());
        QCOMPARE(j.W<QRadioButton>("RbPromocao")->text(), QStringLiteral("PROMOÇÕES"));
        QVERIFY(!j.W<QRadioButton>("RbPedido")->isChecked());
        QVERIFY(j.W<QCheckBox>("CBEstoque")->isChecked());
        QCOMPARE(j.W<QLabel>("LbTotal")->text(), QStringLiteral("Total Pedido: 0.00"));
        QVERIFY(j.W<QProgressBar>("ProgressBar1")->isHidden());

        // The order date starts ten days back, so on the 15th it shows the 5th.
        QCOMPARE(j.W<TMyDateEdit>("EdtDtPedido")->date(), QDate::currentDate().addDays(-10));
        QCOMPARE(j.W<QLabel>("LbFoneDistrib")->text(), j.ctx.DadosCli.FoneDistrib);
        QVERIFY(j.W<QLabel>("LbDica")->isHidden());

        // The start-up timer fires once.
        QVERIFY(inicio.wait(5000));
        // Waits up to 5000 ms for completion; then the request count must be 1 and TimerShow
        // stopped, meaning it fired once only.
        QCOMPARE(j.sequencias, 1);
        QVERIFY(!j.W<QTimer>("TimerShow")->isActive());
    }

    // Columns per row: the distributor code, the one logo label that should be visible, the panel
    // and tab colour, and whether the last two grid columns are hidden. Only KB hides them, and
    // only KG uses orange (255, 128, 64).
    void aparenciaDaDistribuidora_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QColor>("cor");
        QTest::addColumn<bool>("semReferencia");
        const QColor branco(Qt::white), laranja(255, 128, 64);
        QTest::newRow("KA") << "KA"
                            << "LogoMorvane" << branco << false;
        QTest::newRow("KB") << "KB"
                            << "LogoSalvira" << branco << true;
        QTest::newRow("KC") << "KC"
                            << "LogoTendral" << branco << false;
        QTest::newRow("KD") << "KD"
                            << "LogoVereth" << branco << false;
        QTest::newRow("DM") << "DM"
                            << "LogoDemo" << branco << false;
        QTest::newRow("KF") << "KF"
                            << "LogoQuillon" << branco << false;
        QTest::newRow("KG") << "KG"
                            << "LogoBravik" << laranja << false;
    }

    void aparenciaDaDistribuidora() {
        QFETCH(QString, id);
        QFETCH(QString, logo);
        QFETCH(QColor, cor);
        QFETCH(bool, semReferencia);
        Janela j(id);
        j.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.janela));

        // Panel1 holds seven logo labels; exactly the one named by the row is visible.
        const QList<QLabel*> logos = j.W("Panel1")->findChildren<QLabel*>();
        QCOMPARE(logos.size(), 7);
        for (QLabel* l : logos)
            QCOMPARE(l->isVisible(), l->objectName() == logo);
        // The images sit on the support page; isVisible is false while their tab is not current,
        // hence the switch first.
        j.W<QTabWidget>("pag1")->setCurrentIndex(2);
        QCOMPARE(j.W("ImgMorvane")->isVisible(), id == "KA");
        QCOMPARE(j.W("ImgBravik")->isVisible(), id == "KG");

        for (const char* painel : {"PnPesquisa", "PnFiltroPedidos", "PnobsPedido"})
            QCOMPARE(CorDeFundo(j.W(painel)), cor);
        // The tabs are painted in the same colour: look at a pixel inside the second tab.
        QTabBar* abas = j.W<QTabWidget>("pag1")->tabBar();
        // The tab bar is grabbed and one pixel is read 3 px inside the bottom-right corner of tab
        // 1, away from its caption.
        const QImage imagem = abas->grab().toImage();
        const QRect aba = abas->tabRect(1);
        QCOMPARE(imagem.pixelColor(aba.right() - 3, aba.bottom() - 3), cor);

        auto* grade = j.W<QTableView>("GridProd");
        // Indices follow the titles list: 17 is Referência, 18 is Princ_Ativo, and 16, Control,
        // stays shown for every profile.
        QCOMPARE(grade->isColumnHidden(17), semReferencia); // Referência
        QCOMPARE(grade->isColumnHidden(18), semReferencia); // Princ_Ativo
        QVERIFY(!grade->isColumnHidden(16));
    }

    // Lock code 12 disables search, ordering and the grid, moves to the support page and shows the
    // code in panel 8, while the support controls and the maintenance menu stay enabled.
    void bloqueioDeixaSoOSuporte() {
        Janela j(QStringLiteral("KA"));
        j.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.janela));

        j.ctx.BloqueiaSistema(QStringLiteral("12"));

        QVERIFY(j.ctx.SistemaBloqueado);
        for (const char* nome : {"PnPesquisa", "BtnAtualiza", "BtnConfirmaPed", "BtnLimpaPed", "GridProd"})
            QVERIFY2(!j.W(nome)->isEnabled(), nome);
        QCOMPARE(j.W<QTabWidget>("pag1")->currentIndex(), 2);
        QCOMPARE(j.Painel(8), QStringLiteral("Sistema Bloqueado! CodErro=12"));
        for (const char* nome : {"btn4", "btnAtualizacao", "BtnClose", "lbl12"})
            QVERIFY2(j.W(nome)->isEnabled(), nome);
        QVERIFY(j.janela.findChild<QMenu*>("Manutencao1")->isEnabled());
    }

    void codigoDesconhecidoMostraErroEBloqueiaCom01() {
        // Created before Janela: the error box opens during construction, and with no timer
        // running to accept it the modal loop would never return.
        RespondeCaixas caixas;
        Janela j(QStringLiteral("ZZ"));
        // The title is compared with its trailing spaces exactly as the window sets it.
        QCOMPARE(caixas.vistas, QStringList{"ERRO    |ID DA DISTRIBUIDORA NÃO DEFINIDO!"});
        QCOMPARE(j.ctx.CodigoBloqueio, QStringLiteral("01"));
        // Opening the window does not hide the lock behind the product page.
        QCOMPARE(j.W<QTabWidget>("pag1")->currentIndex(), 2);
        QCOMPARE(j.Painel(8), QStringLiteral("Sistema Bloqueado! CodErro=01"));
        QVERIFY(!j.W("GridProd")->isEnabled());
    }

    void dialogosDaConfiguracao() {
        Janela j(QStringLiteral("KA"));
        j.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.janela));
        // Created after show, so it only records what the two actions below open.
        RespondeCaixas caixas;

        j.janela.findChild<QAction*>("Proxy1")->trigger();
        TDadosCli dados;
        // With the dialog rejected by RespondeCaixas, PedeDadosCliente returns false.
        QVERIFY(!j.ctx.ui.PedeDadosCliente(dados)); // cancelled

        QCOMPARE(caixas.vistas, (QStringList{"Configurar Proxy", "Dados do Cliente"}));
    }

    void dicasAvisoEBarraDeStatus() {
        Janela j(QStringLiteral("KA"));
        j.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.janela));
        // The context's interface reaches the window through the port that Janela points at it.
        Interacao& ui = j.ctx.ui;

        ui.MostraDica(QStringLiteral("Buscando Produtos..."));
        QCOMPARE(j.Painel(8), QStringLiteral("Buscando Produtos..."));
        ui.MostraAviso(QStringLiteral("Atualizando Produtos!  Aguarde..."));
        auto* aviso = j.W<QLabel>("LbDica");
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->text(), QStringLiteral("Atualizando Produtos!  Aguarde..."));
        ui.EscondeAviso();
        QVERIFY(aviso->isHidden());

        struct Caso {
            int terminal;
            const char* texto;
        };
        // The terminal number is padded to two digits: 7 shows as "07", while 123 stays "123".
        for (const Caso caso : {Caso{7, "07"}, Caso{123, "123"}}) {
            j.ctx.DadosCli.Cod = 4512;
            j.ctx.DadosCli.NomeCli = QStringLiteral("Drogaria Central");
            j.ctx.DadosCli.NTerminal = caso.terminal;
            j.ctx.DadosCli.codListaPrecos = QStringLiteral("7");
            ui.AtualizaBarraStatus();
            QCOMPARE(j.Painel(5), QString::fromLatin1(caso.texto));
        }
        // Values left by the last pass of the loop.
        QCOMPARE(j.Painel(1), QStringLiteral("4512"));
        QCOMPARE(j.Painel(3), QStringLiteral("Drogaria Central"));
        QCOMPARE(j.Painel(6), QStringLiteral("LP:7"));

        // The maintenance downloads' bar along the support page, and the wait cursor.
        auto* barra = j.W<QProgressBar>("ProgressBar1");
        j.W<QTabWidget>("pag1")->setCurrentIndex(2);
        // The bar lives on the support page, so that page is made current first. A position of 300
        // out of 1200 is a quarter, checked as value times 4 equals maximum, whatever scale the
        // bar uses internally.
        ui.MostraBarraProgresso(true);
        ui.PosicionaBarraProgresso(300, 1200);
        QVERIFY(barra->isVisible());
        QCOMPARE(barra->value() * 4, barra->maximum());
        ui.MostraBarraProgresso(false);
        QVERIFY(barra->isHidden());
        // The wait cursor is an application override; turning it off must remove it entirely, not
        // leave a stacked cursor.
        ui.CursorEspera(true);
        QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        ui.CursorEspera(false);
        QVERIFY(!QApplication::overrideCursor());
        j.W<QTabWidget>("pag1")->setCurrentIndex(0);

        // The support page shows the versions; leaving it clears the hint.
        j.ctx.DadosCli.VersaoMin = QStringLiteral("2.0.10");
        // Entering the support page rebuilds LbInf from the server number, VersaoServicosWeb and
        // VersaoMin; VDW is still empty here.
        j.W<QTabWidget>("pag1")->setCurrentIndex(2);
        QCOMPARE(j.W<QLabel>("LbInf")->text(),
                 QStringLiteral("Serv:1 - VWS=%1 - VMI=2.0.10 - VDW=").arg(VersaoServicosWeb));
        // Leaving the support page clears the hint panel.
        j.W<QTabWidget>("pag1")->setCurrentIndex(1);
        QCOMPARE(j.Painel(8), QString());
    }

    void f3FocoRedimensionarERestaurar() {
        Janela j(QStringLiteral("KA"));
        j.janela.show();
        // Focus checks need an active window, not just an exposed one.
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        auto* grade = j.W<QTableView>("GridProd");
        auto* pesquisa = j.W("EDTNome");

        grade->setFocus();
        QTRY_VERIFY(grade->hasFocus());
        // F3 on the grid moves focus to the search field; QTRY is used because the focus change
        // arrives through events.
        QTest::keyClick(grade, Qt::Key_F3);
        QTRY_VERIFY(pesquisa->hasFocus());

        j.janela.FocaGradeProdutos();
        QVERIFY(grade->hasFocus());

        for (const QSize tamanho : {QSize(900, 700), QSize(1200, 800)}) {
            j.janela.resize(tamanho);
            // At each window size the hint label is kept 36 px narrower than the grid.
            QTRY_COMPARE(j.W("LbDica")->width(), grade->width() - 36);
        }

        j.janela.showMinimized();
        QTRY_VERIFY(j.janela.isMinimized());
        j.janela.RestauraSeMinimizada();
        QTRY_VERIFY(!j.janela.isMinimized());
    }

    // Column widths and order, and the window's size, as the user left them; then the designed
    // columns back from the menu.
    void estadoDaJanelaVoltaNaProximaAbertura() {
        // With no saved file, the first RestauraEstado has nothing to apply and returns false.
        QFile::remove(programa.path() + "/Files/Janela.ini");
        {
            Janela j(QStringLiteral("KA"));
            QVERIFY(!j.janela.RestauraEstado());
            j.janela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&j.janela));
            auto* grade = j.W<QTableView>("GridProd");
            grade->setColumnWidth(1, 420);
            grade->horizontalHeader()->moveSection(4, 2);
            j.W<QTableView>("DBGrid2")->setColumnWidth(1, 333);
            // By the end of this block (close, then destruction) the width and order changes are
            // saved for the next window.
            j.janela.close();
        }
        Janela j(QStringLiteral("KA"));
        // The second window reads back what the first left: column 1 at 420, section 4 moved to
        // visual index 2, and DBGrid2 column 1 at 333.
        QVERIFY(j.janela.RestauraEstado());
        auto* grade = j.W<QTableView>("GridProd");
        QCOMPARE(grade->columnWidth(1), 420);
        QCOMPARE(grade->horizontalHeader()->visualIndex(4), 2);
        QCOMPARE(j.W<QTableView>("DBGrid2")->columnWidth(1), 333);

        // Restoring the layout returns the designed columns: column 1 back to 300, section 4 back
        // at visual index 4.
        j.janela.findChild<QAction*>("RestaurarLayout1")->trigger();
        QCOMPARE(grade->columnWidth(1), 300);
        QCOMPARE(grade->horizontalHeader()->visualIndex(4), 4);
    }

    void fecharApagaOsTemporarios() {
        auto j = std::make_unique<Janela>(QStringLiteral("KA"));
        // An empty Produtos.CDS is created in PathFiles; closing through BtnClose must delete it.
        const QString temporario = j->ctx.PathFiles + "Produtos.CDS";
        {
            QFile f(temporario);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        j->janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j->janela));
        QTest::mouseClick(j->W("BtnClose"), Qt::LeftButton);
        QTRY_VERIFY(!j->janela.isVisible());
        QVERIFY(!QFile::exists(temporario));
        QCOMPARE(j->ctx.PathSistema, programa.path() + "/");
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstFrmPrinc)
#include "tst_frmprinc.moc"
