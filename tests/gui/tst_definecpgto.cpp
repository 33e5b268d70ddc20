// "Finalizando Pedido..." offscreen over a fresh database: the totals, the type and the notice it
// shows, the conditions it offers, the parcel of the chosen one, the refusals of its confirm
// button, and what it gives back.
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/MyCurrencyEdit.h"
#include "db/RotinasBanco.h"
#include "ordering/ui/TFrmDefineCPgto.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/support/RespondeMensagens.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// A missing control stops the whole run through qFatal, rather than passing a null pointer on. The
// widget type defaults to QLineEdit.
template <typename W = QLineEdit> W* Campo(QWidget* frm, const char* nome) {
    W* w = frm->findChild<W*>(QString::fromLatin1(nome));
    if (!w) qFatal("no control %s", nome);
    return w;
}

// The dialog over a database with these conditions: COD, DESCRICAO, NPCLAS, PM.
struct Dialogo {
    // Each string is the VALUES list of one CONDPGTO row. A failed insert is only warned about, so
    // the checks on the offered conditions catch it.
    explicit Dialogo(const QStringList& condicoes) {
        for (const QString& c : condicoes) {
            QString erro;
            ExecuteSQL(a.dm, "INSERT INTO CONDPGTO (COD, DESCRICAO, NPCLAS, PM) VALUES (" + c + ")", erro);
            if (!erro.isEmpty()) qWarning() << erro;
        }
    }
    // Shows the dialog for an order and runs `passo` inside it once it is up.
    bool Executa(PedidoCondicaoPagamento& pedido, std::function<void(TFrmDefineCPgto&)> passo) {
        // The zero timer fires once frm.Executa is processing events, so passo runs with the
        // dialog up.
        QTimer::singleShot(0, &frm, [this, passo] {
            passo(frm);
            if (frm.isVisible()) frm.reject(); // a step that left it open ends as a cancel
        });
        return frm.Executa(pedido);
    }
    // a is declared before frm, and members are built in that order, so a.ctx and a.dm exist when
    // frm is built from them.
    AmbienteBanco a;
    TFrmDefineCPgto frm{a.ctx, a.dm};
    RespondeMensagens caixas;
};

// Lists each item as text=key, so the check covers both the order and the keys.
QStringList Itens(TComboBoxKey* cb) {
    QStringList r;
    for (int i = 0; i < cb->count(); ++i)
        r << cb->itemText(i) + "=" + cb->GetKeyIndex(i);
    return r;
}

} // namespace

class TstDefineCPgto : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void mostraOfereceEConfirma() {
        // The parcel is TotalProdutos over NPCLAS. 30/60/90 gives 90 / 3 = 30, below 40, and 45
        // DIAS has PM 45, above the term of 30, so neither is offered. 30/60 gives 45.
        Dialogo d({"1, 'A VISTA', 1, 0", "2, '30/60/90', 3, 30", "3, '45 DIAS', 1, 45", "4, '30/60', 2, 30"});
        d.a.ctx.DadosCli.PrazoMedMax = 30;
        d.a.ctx.DadosParametros.ValMinPcla = Currency::FromInt(40);
        PedidoCondicaoPagamento pedido;
        pedido.TotalProdutos = Currency::FromInt(90);
        // The text uses a point and is still expected to show as 95,50.
        pedido.TotalPedido = Currency::FromText("95.5");
        const bool ok = d.Executa(pedido, [&](TFrmDefineCPgto& frm) {
            QCOMPARE(frm.windowTitle(), QString("Finalizando Pedido..."));
            QCOMPARE(Campo<TMyCurrencyEdit>(&frm, "EdtTotalPr")->text(), QString("90,00"));
            QCOMPARE(Campo<TMyCurrencyEdit>(&frm, "EdtTotal")->text(), QString("95,50"));
            QCOMPARE(Campo<TMyCurrencyEdit>(&frm, "EdtParcelas")->text(), QString("0,00"));
            QCOMPARE(Campo(&frm, "EdtTipo")->text(), QString("Normal"));
            QCOMPARE(
                Campo<QLabel>(&frm, "LbAviso")->text(),
                QString("Atenção: Pedidos Enviados Após as 19:30, Poderão Não Ser Atendidos no Mesmo Dia."));
            // 45 days is beyond the term, 90 / 3 below the parcel minimum; nothing chosen yet.
            auto* cb = Campo<TComboBoxKey>(&frm, "CbCPgto");
            QCOMPARE(Itens(cb), (QStringList{"30/60=4", "A VISTA=1"}));
            QCOMPARE(cb->currentIndex(), -1);

            // Queues the OK for the warning that pressing Btn1 with no condition brings up.
            d.caixas.Clica("OK");
            Campo<QPushButton>(&frm, "Btn1")->click();
            QCOMPARE(d.caixas.textos, QStringList{"Escolha a Condição de Pagamento!"});
            QVERIFY(frm.isVisible());

            cb->setCurrentIndex(0);
            // 90 / 2 = 45,00: the parcel uses TotalProdutos, not the 95,50 order total.
            QCOMPARE(Campo<TMyCurrencyEdit>(&frm, "EdtParcelas")->text(), QString("45,00"));
            QCOMPARE(frm.ValorParcela, Currency::FromInt(45));
            Campo(&frm, "EdtObs")->setText("entregar \"cedo\"");
            Campo<QPushButton>(&frm, "Btn1")->click();
        });
        QVERIFY(ok);
        QCOMPARE(pedido.Condicao, 4);
        QCOMPARE(pedido.TextoCondicao, QString("30/60"));
        // Each double quote in the observation comes back as a space.
        QCOMPARE(pedido.Observacao, QString("entregar  cedo "));

        // Each showing starts clean: no observation, no condition, a parcel of 0,00.
        PedidoCondicaoPagamento outro;
        outro.TotalProdutos = Currency::FromInt(90);
        // Btn2 closes the dialog without accepting, so Executa returns false.
        QVERIFY(!d.Executa(outro, [](TFrmDefineCPgto& frm) {
            QCOMPARE(Campo(&frm, "EdtObs")->text(), QString());
            QCOMPARE(Campo<TComboBoxKey>(&frm, "CbCPgto")->currentIndex(), -1);
            QCOMPARE(Campo<TMyCurrencyEdit>(&frm, "EdtParcelas")->text(), QString("0,00"));
            Campo<QPushButton>(&frm, "Btn2")->click();
        }));
    }

    void aVistaAbaixoDaParcelaMinima_data() {
        QTest::addColumn<bool>("complemento");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QColor>("cor");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<bool>("aceito");
        // A normal order uses the default text color. Its one parcel of 30 is under 40, so it is
        // refused with the warning.
        QTest::newRow("normal")
            << false << "Normal" << QApplication::palette().color(QPalette::WindowText)
            << QStringList{"Atenção:\nValor Das Parcelas Abaixo do Valor Mínimo de R$40,00 "
                           "(SEM ST)"}
            << false;
        // A complemento shows its type in red and is accepted without the minimum warning.
        QTest::newRow("complemento") << true << "Complemento" << QColor(255, 0, 0) << QStringList{} << true;
    }

    void aVistaAbaixoDaParcelaMinima() {
        QFETCH(bool, complemento);
        QFETCH(QString, tipo);
        QFETCH(QColor, cor);
        QFETCH(QStringList, avisos);
        QFETCH(bool, aceito);
        Dialogo d({"1, 'A VISTA', 1, 0", "2, '30/60', 2, 30"});
        d.a.ctx.DadosParametros.ValMinPcla = Currency::FromInt(40);
        // The configured sentence replaces the default 19:30 notice.
        d.a.ctx.DadosParametros.FraseAtend = "Pedidos até as 17h.";
        PedidoCondicaoPagamento pedido;
        pedido.Complemento = complemento;
        pedido.TotalProdutos = Currency::FromInt(30);
        const bool ok = d.Executa(pedido, [&](TFrmDefineCPgto& frm) {
            QCOMPARE(Campo(&frm, "EdtTipo")->text(), tipo);
            QCOMPARE(Campo(&frm, "EdtTipo")->palette().color(QPalette::Text), cor);
            QCOMPARE(Campo<QLabel>(&frm, "LbAviso")->text(), QString("Pedidos até as 17h."));
            auto* cb = Campo<TComboBoxKey>(&frm, "CbCPgto");
            // A VISTA is offered even though its 30 is under the minimum, and the check comes only
            // on confirming. 30/60, at 15 a parcel, is left out.
            QCOMPARE(Itens(cb), QStringList{"A VISTA=1"});
            cb->setCurrentIndex(0);
            // The OK is queued only when a warning is expected, so an unexpected box would go
            // unanswered.
            if (!avisos.isEmpty()) d.caixas.Clica("OK");
            Campo<QPushButton>(&frm, "Btn1")->click();
            QCOMPARE(d.caixas.textos, avisos);
        });
        QCOMPARE(ok, aceito);
        if (aceito) QCOMPARE(pedido.Condicao, 1);
    }
};

QTEST_MAIN(TstDefineCPgto)
#include "tst_definecpgto.moc"
