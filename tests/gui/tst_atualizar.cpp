// "Atualizar" in the real main window, offscreen, against the stand-in on loopback and a fresh
// database: the window is disabled under the banner while the cycle runs, a quantity still in
// the grid's editor survives it, and the grid lists the new catalogue afterwards.
#include "app/CicloProcesso.h"
#include "app/PortaEncaminhada.h"
#include "app/ui/TFrmPrinc.h"
#include "db/RotinasBanco.h"
#include "net/DefineServidor.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include "ordering/ui/PaginaProdutos.h"
#include "tests/app/AmbienteInicio.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/support/ControlesJanela.h"
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Closes every message box that shows and keeps its text.
class Caixas : public QObject {
  public:
    // Texts of the message boxes in the order they appeared.
    QStringList textos;
    // Installed on the application, so the filter sees the Show event of any box created while the
    // update cycle runs, with no need to know which object opens it.
    Caixas() { qApp->installEventFilter(this); }
    ~Caixas() override { qApp->removeEventFilter(this); }

  protected:
    // Only Show events of a QMessageBox are acted on. Returning false lets every event, including
    // that Show, reach its target as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (auto* caixa = qobject_cast<QMessageBox*>(o); caixa && e->type() == QEvent::Show) {
            textos << caixa->text();
            // Queued, so the accept runs once the box's own modal loop is processing events and
            // its exec() returns normally instead of blocking the test.
            QMetaObject::invokeMethod(caixa, &QDialog::accept, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

class TstAtualizar : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Makes Brazilian Portuguese the default locale for the whole run, so anything formatted
    // through the default locale follows its conventions.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void quantidadeNoEditorSobreviveEJanelaDesabilitadaDuranteOCiclo() {
        // A demo distributor with 100 products. Its ZUNA_PRODUTOS JSON is taken from the same
        // tables that are served, so the first entry's COD, sent as a string, matches a product
        // the update will bring.
        const OpcoesDemo demo{.Produtos = 100};
        Distribuidor servidor;
        QVERIFY(servidor.Inicia());
        PreparaDistribuidor(servidor, demo);
        QByteArray catalogo;
        for (const auto& [tabela, json] : TabelasDemo(demo))
            if (tabela == QLatin1String("ZUNA_PRODUTOS")) catalogo = json;
        const QJsonObject primeiro = QJsonDocument::fromJson(catalogo).array().first().toObject();
        const int cod = primeiro.value("COD").toString().toInt();

        PortaEncaminhada porta;
        Contexto ctx{porta};
        BancoTeste banco;
        TDM dm{ctx};
        ctx.PathSistema = banco.Pasta();
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
        QVERIFY(dm.ConectaBanco());
        QString erro;
        // Seeds the local database with that same code and QNT 0, so after the update the row
        // exists on both sides and the test can tell whether the quantity typed below is kept.
        ExecuteSQL(dm,
                   QStringLiteral("INSERT INTO PRODUTOS (COD, NOME, ESTOQUE, PRECOFINAL, VLRST, QNT, STATUS) "
                                  "VALUES (%1, 'DE ONTEM', 10, 1, 0, 0, 1)")
                       .arg(cod),
                   erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // Both server addresses point at the loopback distributor. DefineServidor is then called
        // with 1, matching the "Serv1" banner expected later.
        ctx.URLServidor1 = ctx.URLServidor2 = servidor.UrlBase();
        DefineServidor(ctx, 1);
        ctx.DadosCli.Cod = 4512;
        ctx.DadosCli.NTerminal = 1;
        ctx.DadosCli.UF = QStringLiteral("SC");

        TFrmPrinc janela{ctx, dm};
        // Routes the logic's messages to the window. It is reset at the end because the window is
        // destroyed before the port.
        porta.Destino(&janela);
        ControlesJanela c{janela};
        PaginaProdutos* produtos = &janela.Produtos();
        // With the stock filter off, the single seeded row is listed, as the next check confirms.
        c.CBEstoque->setChecked(false); // lists
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QCOMPARE(produtos->Modelo().rowCount(), 1);

        // 3 typed into the quantity cell, the editor still open when the button is pressed.
        c.GridProd->setCurrentIndex(produtos->Modelo().index(0, ColunaQuantidade));
        c.GridProd->setFocus();
        QTest::keyClick(QApplication::focusWidget(), '3');
        QVERIFY(QApplication::focusWidget() != c.GridProd);
        // What the window looks like whenever the cycle lets it paint.
        QStringList vistos;
        // A zero-interval timer fires each time events are processed during the cycle. Only
        // changes of state are recorded, so vistos reads as a short sequence of distinct looks.
        QTimer amostra;
        amostra.setInterval(0);
        connect(&amostra, &QTimer::timeout, &janela, [&] {
            const QString estado = QString(janela.isEnabled() ? "habilitada" : "desabilitada") + " | " +
                                   (c.LbDica->isVisible() ? c.LbDica->text() : QString());
            if (vistos.isEmpty() || vistos.last() != estado) vistos << estado;
        });
        amostra.start();
        // Created just before the click, so any box the cycle shows is recorded and closed. The
        // first check after it expects none.
        Caixas caixas;

        // The click returns only after the cycle ends. The samples in vistos come from events
        // processed inside it.
        c.BtnAtualiza->click();
        amostra.stop();

        QCOMPARE(caixas.textos, QStringList());
        QVERIFY2(vistos.contains("desabilitada | Atualizando Dados Serv1... Aguarde!"),
                 qPrintable(vistos.join('\n')));
        QVERIFY(janela.isEnabled());
        QVERIFY(c.LbDica->isHidden());
        // The typed 3 reached the database and survived the catalogue refresh. It is also the only
        // product with a quantity.
        QCOMPARE(
            GetCampoSelect(dm, QStringLiteral("SELECT QNT FROM PRODUTOS WHERE COD = %1").arg(cod), Valor(-1))
                .AsInteger(),
            3);
        QCOMPARE(GetCampoSelect(dm, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE QNT > 0"), Valor(-1))
                     .AsInteger(),
                 1);
        QVERIFY(c.RBTodos->isChecked());
        QVERIFY(produtos->Modelo().rowCount() > 1);
        // The last catalogue request asked for the products table, which confirms the grid was
        // refilled from the server.
        QCOMPARE(servidor.UltimaRequisicao("GetDadosKVMobile.php")->Campo("tabela"),
                 QString("ZUNA_PRODUTOS"));
        porta.Destino(nullptr);
    }
};

QTEST_MAIN(TstAtualizar)
#include "tst_atualizar.moc"
