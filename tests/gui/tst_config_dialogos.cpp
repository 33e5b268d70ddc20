// "Dados do Cliente" and "Configurar Proxy" as real dialogs offscreen; message boxes are
// answered with OK as soon as they show, and their texts recorded.
#include "common/widgets/ComboBoxKey.h"
#include "config/ui/FrmConfig.h"
#include "config/ui/FrmProxy.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// Differs from the box filter in tst_atualizar: it records "title|text" and presses the box's Ok
// button instead of accepting it directly.
class CaixasRespondidas : public QObject {
  public:
    QStringList textos; // "CAPTION|text"
    CaixasRespondidas() { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* caixa = qobject_cast<QMessageBox*>(o);
        if (caixa && e->type() == QEvent::Show) {
            // Titles are recorded as they stand. The warning title carries trailing spaces, as the
            // expected "AVISO    |" shows.
            textos << caixa->windowTitle() + '|' + caixa->text();
            QMetaObject::invokeMethod(
                caixa, [caixa] { caixa->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

// Finds a child by object name, typed as a QLineEdit unless another widget type is given. A
// missing control aborts the whole run with qFatal rather than failing on a null pointer later.
template <typename W = QLineEdit> W* Campo(QWidget* frm, const char* nome) {
    W* w = frm->findChild<W*>(QString::fromLatin1(nome));
    if (!w) qFatal("no control %s", nome);
    return w;
}

// Runs `passo` once the modal dialog is up, from inside its own event loop.
template <typename F> void QuandoModalAbrir(F passo) {
    // Must be called before the blocking call that opens the dialog. The queued lambda runs on the
    // first event pass inside that dialog's exec loop, when activeModalWidget is the dialog
    // itself.
    QMetaObject::invokeMethod(
        qApp, [passo] { passo(QApplication::activeModalWidget()); }, Qt::QueuedConnection);
}

} // namespace

class TstConfigDialogos : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void frmConfigMostraORegistro() {
        TDadosCli dados;
        dados.CNPJCli = "12345678000199";
        dados.Senha = "SEGREDO";
        TFrmConfig frm(dados);
        frm.show();
        QCOMPARE(frm.windowTitle(), QString("Dados do Cliente"));
        // A default-constructed TDadosCli shows code "0". The CNPJ's digits come back through its
        // display mask, and the password is masked.
        QCOMPARE(Campo(&frm, "EdtCodCli")->text(), QString("0"));
        QCOMPARE(Campo(&frm, "EdtCnpj")->displayText(), QString("12.345.678/0001-99"));
        QCOMPARE(Campo(&frm, "EdtSenha")->text(), QString("SEGREDO"));
        QCOMPARE(Campo(&frm, "EdtSenha")->echoMode(), QLineEdit::Password);
    }

    void codigoAceitaSoDigitosEMenos() {
        TDadosCli dados;
        TFrmConfig frm(dados);
        frm.show();
        QLineEdit* cod = Campo(&frm, "EdtCodCli");
        cod->clear();
        // Of "-a1B2.3 " only the minus and the digits stay, and the non-ASCII keys are refused,
        // giving "-123". Backspace then drops the 3 and Home+Delete drops the minus, leaving "12".
        QTest::keyClicks(cod, "-a1B2.3 ");
        for (const char* fora : {"ç", "€"})
            QTest::sendKeyEvent(QTest::Click, cod, Qt::Key_unknown, QString::fromUtf8(fora), Qt::NoModifier);
        QCOMPARE(cod->text(), QString("-123"));
        QTest::keyClick(cod, Qt::Key_Backspace);
        QTest::keyClick(cod, Qt::Key_Home);
        QTest::keyClick(cod, Qt::Key_Delete);
        QCOMPARE(cod->text(), QString("12"));
    }

    void enterPassaAoCampoSeguinte() {
        TDadosCli dados;
        TFrmConfig frm(dados);
        frm.show();
        // The window must be active so the Return key presses below go to the focused field.
        QApplication::setActiveWindow(&frm);
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        Campo(&frm, "EdtCodCli")->setFocus();
        for (const char* seguinte : {"EdtCnpj", "EdtSenha"}) {
            // Return moves the focus to the next field instead of accepting the dialog. The dialog
            // stays visible with result 0.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString(seguinte));
        }
        QVERIFY(frm.isVisible());
        QCOMPARE(frm.result(), 0);
    }

    void okTestaOsCampos_data() {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("cnpj"); // typed
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("gravado"); // Cod|CNPJCli|Senha after the click
        // When a check fails nothing is written back: Cod keeps its preset 5 and the CNPJ and
        // password stay empty.
        const QString nada = "5||";
        QTest::newRow("no code") << ""
                                 << "12345678000199"
                                 << "abc"
                                 << "Informe o Código do Cliente!"
                                 << "EdtCodCli" << nada;
        QTest::newRow("code that is no number") << "-"
                                                << "12345678000199"
                                                << "abc"
                                                << "Informe o Código do Cliente!"
                                                << "EdtCodCli" << nada;
        // "00" is treated as code zero and refused like an empty code.
        QTest::newRow("code zero") << "00"
                                   << "12345678000199"
                                   << "abc"
                                   << "Informe o Código do Cliente!"
                                   << "EdtCodCli" << nada;
        QTest::newRow("CNPJ untouched") << "15"
                                        << ""
                                        << "abc"
                                        << "Informe o CNPJ do Cliente!"
                                        << "EdtCnpj" << nada;
        // An empty focus column means the focus is not checked for that row.
        QTest::newRow("no password") << "15"
                                     << "12345678000199"
                                     << ""
                                     << "Informe a Senha do Cliente!"
                                     << "" << nada;
        // The punctuation is dropped from the stored CNPJ and the password is stored in upper
        // case, so "abc" becomes "ABC".
        QTest::newRow("CNPJ typed with its punctuation") << "15"
                                                         << "12.345.678/0001-99"
                                                         << "abc"
                                                         << ""
                                                         << ""
                                                         << "15|12345678000199|ABC";
        // A negative code is accepted. Upper-casing also covers non-ASCII letters: "sEnha ç"
        // becomes "SENHA Ç".
        QTest::newRow("negative code passes") << "-15"
                                              << "12345678000199"
                                              << "sEnha ç"
                                              << ""
                                              << ""
                                              << "-15|12345678000199|SENHA Ç";
        // The CNPJ is only tested for emptiness, so three digits are accepted and stored as typed.
        QTest::newRow("part of a CNPJ is not empty") << "7"
                                                     << "123"
                                                     << "x"
                                                     << ""
                                                     << ""
                                                     << "7|123|X";
    }
    void okTestaOsCampos() {
        QFETCH(QString, cod);
        QFETCH(QString, cnpj);
        QFETCH(QString, senha);
        QFETCH(QString, aviso);
        QFETCH(QString, foco);
        TDadosCli dados;
        dados.Cod = 5;
        TFrmConfig frm(dados);
        frm.show();
        QApplication::setActiveWindow(&frm);
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        Campo(&frm, "EdtCodCli")->setText(cod);
        QLineEdit* edtCnpj = Campo(&frm, "EdtCnpj");
        // The CNPJ is cleared and then typed key by key from position 0, so the input goes through
        // the field's mask as a user's typing would.
        edtCnpj->clear();
        edtCnpj->setCursorPosition(0);
        QTest::keyClicks(edtCnpj, cnpj);
        Campo(&frm, "EdtSenha")->setText(senha);
        // The focus is moved to Btn2 first, so the focus check proves the dialog itself sent the
        // focus to the field named in the row.
        Campo<QPushButton>(&frm, "Btn2")->setFocus();
        CaixasRespondidas caixas;

        QTest::mouseClick(Campo<QPushButton>(&frm, "Btn1"), Qt::LeftButton);

        // Exactly one box is expected when the row names a warning, with the padded title, and
        // none otherwise.
        QCOMPARE(caixas.textos, aviso.isEmpty() ? QStringList() : QStringList{"AVISO    |" + aviso});
        // The dialog is accepted exactly when no warning was shown.
        QCOMPARE(frm.result() == QDialog::Accepted, aviso.isEmpty());
        if (!foco.isEmpty())
            QTRY_COMPARE(frm.focusWidget() ? frm.focusWidget()->objectName() : QString(), foco);
        QTEST(QStringList({QString::number(dados.Cod), dados.CNPJCli, dados.Senha}).join('|'), "gravado");
    }

    // Cancel leaves the record untouched even though the code field was edited to 77.
    void cancelarNaoMudaNada() {
        TDadosCli dados;
        dados.Cod = 5;
        TFrmConfig frm(dados);
        frm.show();
        Campo(&frm, "EdtCodCli")->setText("77");
        QTest::mouseClick(Campo<QPushButton>(&frm, "Btn2"), Qt::LeftButton);
        QCOMPARE(frm.result(), int(QDialog::Rejected));
        QCOMPARE(dados.Cod, 5);
    }

    void proxyMostraOTipoGuardado_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("gravado");
        // The stored type is an index into a ten-entry list. Values outside 0..9 show no entry and
        // come back as -1 after OK, the combo's empty index.
        QTest::newRow("first") << 0 << "fpcmNone" << 0;
        QTest::newRow("index 3") << 3 << "fpcmOpen" << 3;
        QTest::newRow("last") << 9 << "fpcmCustomProxy" << 9;
        QTest::newRow("past the list") << 10 << "" << -1;
        QTest::newRow("negative") << -1 << "" << -1;
    }
    void proxyMostraOTipoGuardado() {
        QFETCH(int, tipo);
        // The fields are, in order: proxy enabled, port, type, host, user and password, as the
        // checks below read them.
        TDadosProxy proxy{true, 3128, tipo, "proxy.local", "ana", "s3nha"};
        TFrmProxy frm(proxy);
        frm.show();
        auto* cbTipo = Campo<TComboBoxKey>(&frm, "CbTipo");
        QCOMPARE(cbTipo->count(), 10);
        QCOMPARE(cbTipo->itemText(4), QString("fpcmUserPass"));
        QTEST(cbTipo->currentText(), "mostrado");
        QVERIFY(Campo<QCheckBox>(&frm, "CbTemProxy")->isChecked());
        QCOMPARE(Campo(&frm, "EdtHost")->text(), QString("proxy.local"));
        QCOMPARE(Campo(&frm, "EdtUsuario")->text(), QString("ana"));
        QCOMPARE(Campo(&frm, "EdtSenha")->echoMode(), QLineEdit::Password);
        QCOMPARE(Campo<QSpinBox>(&frm, "Edtporta")->value(), 3128);

        QTest::mouseClick(Campo<QPushButton>(&frm, "Btn1"), Qt::LeftButton);

        QCOMPARE(frm.result(), int(QDialog::Accepted));
        QTEST(proxy.Tipo, "gravado");
        QCOMPARE(proxy.Host, QString("proxy.local"));
    }

    // The two entry points the main window calls, each with its modal dialog answered.
    void dialogosModais() {
        TDadosProxy proxy{false, 0, 0, "", "", ""};
        QuandoModalAbrir([](QWidget* frm) {
            QCOMPARE(frm->windowTitle(), QString("Configurar Proxy"));
            Campo<QCheckBox>(frm, "CbTemProxy")->setChecked(true);
            Campo(frm, "EdtHost")->setText("10.0.0.1");
            Campo(frm, "EdtUsuario")->setText("loja");
            Campo(frm, "EdtSenha")->setText("pw");
            // The port field has no limits, so a negative value is kept and stored as it is.
            Campo<QSpinBox>(frm, "Edtporta")->setValue(-8080); // no limits
            Campo<TComboBoxKey>(frm, "CbTipo")->setCurrentIndex(5);
            QTest::mouseClick(Campo<QPushButton>(frm, "Btn1"), Qt::LeftButton);
        });
        // Blocks in the modal dialog until the queued step presses OK, which copies every field
        // back into proxy.
        Proxy1Click(nullptr, proxy);
        QCOMPARE(proxy.TemProxy, true);
        QCOMPARE(QStringList({proxy.Host, proxy.User, proxy.Senha}), QStringList({"10.0.0.1", "loja", "pw"}));
        QCOMPARE(proxy.Porta, -8080);
        QCOMPARE(proxy.Tipo, 5);

        // Cancel discards the host edit, so the host from the previous OK remains.
        QuandoModalAbrir([](QWidget* frm) {
            Campo(frm, "EdtHost")->setText("outro");
            QTest::mouseClick(Campo<QPushButton>(frm, "Btn2"), Qt::LeftButton);
        });
        Proxy1Click(nullptr, proxy);
        QCOMPARE(proxy.Host, QString("10.0.0.1"));

        TDadosCli dados;
        QuandoModalAbrir([](QWidget* frm) {
            Campo(frm, "EdtCodCli")->setText("321");
            Campo(frm, "EdtCnpj")->setText("11222333000181");
            Campo(frm, "EdtSenha")->setText("abc");
            QTest::mouseClick(Campo<QPushButton>(frm, "Btn1"), Qt::LeftButton);
        });
        // MostraFrmConfig returns true when the dialog is accepted and stores the code. It returns
        // false on Cancel.
        QVERIFY(MostraFrmConfig(nullptr, dados));
        QCOMPARE(dados.Cod, 321);
        QuandoModalAbrir(
            [](QWidget* frm) { QTest::mouseClick(Campo<QPushButton>(frm, "Btn2"), Qt::LeftButton); });
        QVERIFY(!MostraFrmConfig(nullptr, dados));
    }
};

QTEST_MAIN(TstConfigDialogos)
#include "tst_config_dialogos.moc"
