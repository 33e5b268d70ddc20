// The keyed combo box, the currency edit and the date edit, driven as real widgets offscreen.
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/MyCurrencyEdit.h"
#include "common/widgets/MyDateEdit.h"
#include <QAbstractItemView>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

class TstControles : public QObject {
    Q_OBJECT

    QWidget janela;
    // These widgets are created once in initTestCase and owned by janela's layout. Their state
    // carries over between tests, so each test resets what it reads.
    TComboBoxKey* combo = nullptr;
    TMyCurrencyEdit* valor = nullptr;
    TMyDateEdit* data = nullptr;
    // outro gives the tested widget a real focus-out, which is when ModificouAoSair is settled.
    QLineEdit* outro = nullptr; // somewhere for the focus to go

    // Gives `w` the focus, then takes it away again after `durante` ran.
    template <typename F> void ComFoco(QWidget* w, F durante) {
        // Focus changes arrive as events, so both moves are polled with QTRY_VERIFY before going
        // on.
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        durante();
        outro->setFocus();
        QTRY_VERIFY(outro->hasFocus());
    }

  private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(combo = new TComboBoxKey);
        layout->addWidget(valor = new TMyCurrencyEdit);
        layout->addWidget(data = new TMyDateEdit);
        layout->addWidget(outro = new QLineEdit);
        // A fixed 80 pixels makes the long item wider than the control, so the popup has to grow
        // beyond it.
        combo->setFixedWidth(80);
        janela.show();
        // The window must be active for setFocus to give real focus offscreen.
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
    }

    void chaves_data() {
        QTest::addColumn<QString>("acao"); // "key:<k>", "text:<t>" or "none"
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("inteiro");
        // With no selection the index is -1, the key is empty and the integer read falls back to
        // its -1 default.
        QTest::newRow("nothing selected") << "none" << -1 << "" << -1;
        QTest::newRow("integer key") << "key:12" << 1 << "12" << 12;
        QTest::newRow("text key") << "text:Todos" << 3 << "TODOS" << -1;
        QTest::newRow("text search ignores case") << "text:todos" << 3 << "TODOS" << -1;
        QTest::newRow("unknown key") << "key:99" << -1 << "" << -1;
        QTest::newRow("keys are case-sensitive") << "key:todos" << -1 << "" << -1;
        // "old" was added before a Clear, so finding it would mean Clear left a stale key behind.
        QTest::newRow("key of an older fill") << "key:old" << -1 << "" << -1;
    }
    void chaves() {
        QFETCH(QString, acao);
        // The fill and Clear before the real items set up the stale-key row.
        combo->Clear();
        combo->AddItemKey("Antigo", "old");
        combo->Clear();
        const QStringList itens{"À vista", "30 dias", "30/60 dias", "Todos"};
        const QStringList chaves{"-1", "12", "3", "TODOS"};
        for (int i = 0; i < itens.size(); ++i)
            combo->AddItemKey(itens[i], chaves[i]);
        // Every row starts from no selection, so the "none" row reads the empty state.
        combo->setCurrentIndex(-1);

        int devolvido = -1;
        // mid(4) and mid(5) strip the "key:" and "text:" prefixes.
        if (acao.startsWith("key:")) devolvido = combo->SetPos_PelaKey(acao.mid(4));
        if (acao.startsWith("text:")) devolvido = combo->SetPos_PeloText(acao.mid(5));

        QTEST(devolvido, "indice");
        QTEST(combo->currentIndex(), "indice");
        QTEST(combo->GetKeySelect(), "chave");
        QTEST(combo->GetKeyIntSelect(-1), "inteiro");
        // Reading the key of index -1 gives an empty string, not a lookup failure.
        QCOMPARE(combo->GetKeyIndex(-1), QString());
        QCOMPARE(combo->GetPos_PelaKey("old"), -1);
    }

    void listaAbreComALarguraDoTextoMaisLargo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("itens");
        QTest::newRow("one long item") << "Boleto 30/60/90/120 dias com entrada" << 1;
        QTest::newRow("long item among many, with a scroll bar")
            << "Boleto 30/60/90/120 dias com entrada" << combo->maxVisibleItems() + 5;
        QTest::newRow("short items keep the control's width") << "A" << 3;
    }
    void listaAbreComALarguraDoTextoMaisLargo() {
        QFETCH(QString, texto);
        QFETCH(int, itens);
        combo->Clear();
        // Adds itens - 1 short numeric items, then the long one last, for itens items in all.
        for (int i = 1; i < itens; ++i)
            combo->AddItemKey(QString::number(i), QString::number(i));
        combo->AddItemKey(texto, "X");

        combo->showPopup();
        // The popup's frame is the top-level window around the item view, so that window's width
        // is measured.
        QWidget* lista = combo->view()->window();
        QTRY_VERIFY(lista->isVisible());
        const int largura = lista->width();
        combo->hidePopup();
        QTRY_VERIFY(!lista->isVisible());

        // The wanted width is the text's advance plus 8 pixels. "A" fits well inside 80, so the
        // popup keeps the control's width.
        const int texto8 = combo->fontMetrics().horizontalAdvance(texto) + 8;
        if (texto8 <= combo->width()) {
            QCOMPARE(largura, combo->width());
            return;
        }
        const bool rolagem = itens > combo->maxVisibleItems();
        // The scroll bar's width is added only when the items outnumber maxVisibleItems.
        const int barra = rolagem ? combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        QVERIFY2(largura >= texto8 + barra, qPrintable(QString("%1 < %2").arg(largura).arg(texto8 + barra)));
        // The item view itself shows the text in full.
        QVERIFY(combo->view()->viewport()->width() >= combo->view()->sizeHintForColumn(0));
    }

    void valorMostraDuasCasasEPontoViraVirgula_data() {
        QTest::addColumn<double>("inicial");
        QTest::addColumn<QString>("digitado"); // empty: focus in and out only
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("modificou");
        // Zero shows as 0,00 both on screen and in the text, and a focus-out with no typing is not
        // a change.
        QTest::newRow("zero shows 0,00") << 0.0 << ""
                                         << "0,00"
                                         << "0,00" << false;
        // 1234,5 shows with a thousands point as 1.234,50, while Texto gives the bare 1234,50.
        QTest::newRow("thousands shown, not in the text") << 1234.5 << ""
                                                          << "1.234,50"
                                                          << "1234,50" << false;
        // Typing 12.5 shows 12,50. It differs from the starting 0, so the focus-out marks a
        // change.
        QTest::newRow("the point types a comma") << 0.0 << "12.5"
                                                 << "12,50"
                                                 << "12,50" << true;
        // 7,004 already shows as 7,00, so typing 7.00 gives the same rounded value and no change.
        QTest::newRow("same value after rounding") << 7.004 << "7.00"
                                                   << "7,00"
                                                   << "7,00" << false;
    }
    void valorMostraDuasCasasEPontoViraVirgula() {
        QFETCH(double, inicial);
        QFETCH(QString, digitado);
        valor->SetValue(inicial);
        ComFoco(valor, [&] {
            if (digitado.isEmpty()) return;
            // Selecting all makes the typed text replace the old value instead of joining it.
            valor->selectAll();
            QTest::keyClicks(valor, digitado);
            // The comma is checked while the field still has focus, before the focus-out formats
            // it.
            if (digitado.contains('.')) QCOMPARE(valor->text(), QString(digitado).replace('.', ','));
        });
        QTEST(valor->text(), "mostrado");
        QTEST(valor->AsTextFormatado(), "mostrado");
        QTEST(valor->Texto(), "texto");
        QTEST(valor->ModificouAoSair, "modificou");
        // Clear brings the field back to 0,00, so the next row starts empty.
        valor->Clear();
        QCOMPARE(valor->text(), QString("0,00"));
    }

    void valorArredondado() {
        // 1234,5678 rounds to 1234,57 at two places, 1234,568 at three and 1234,6 at one.
        valor->SetValue(1234.5678);
        QCOMPARE(valor->ValueMyCur(), Currency::FromText("1234,57"));
        QCOMPARE(valor->ValueMyCur(3), Currency::FromText("1234,568"));
        QCOMPARE(valor->ValueMyExt(1), 1234.6);
    }

    void dataComHMudaParaAgora() {
        // Ten days back, so pressing H really moves the date to today.
        const QDate antes = QDate::currentDate().addDays(-10);
        data->setDate(antes);
        // Focusing in and out without typing leaves the date unmodified.
        ComFoco(data, [] {});
        QVERIFY(!data->ModificouAoSair);

        // H sets today's date. TextoNaEntrada still gives the text from when focus came in, and
        // the focus-out marks the change.
        ComFoco(data, [&] { QTest::keyClick(data, Qt::Key_H); });
        QCOMPARE(data->date(), QDate::currentDate());
        QCOMPARE(data->TextoNaEntrada(), antes.toString("dd/MM/yyyy"));
        QVERIFY(data->ModificouAoSair);

        // Lowercase h works too. The date is already today, so nothing changes.
        ComFoco(data, [&] { QTest::keyClick(data, 'h'); });
        QVERIFY(!data->ModificouAoSair); // already today
    }
};

QTEST_MAIN(TstControles)
#include "tst_controles.moc"
