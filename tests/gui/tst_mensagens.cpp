// The message boxes and the folder chooser, driven offscreen: a timer answers each new modal
// window with the next scripted action and records what it saw.
#include "common/Tom.h"
#include "common/widgets/Mensagens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

namespace {

// What a message box showed. The button texts are sorted so the comparison does not depend on the
// platform's button order.
struct Visto {
    QString titulo, texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList botoes;
    QString padrao;
};

// Every 5 ms the timer looks for a new modal window and answers it with the next scripted action.
// Tones and boxes are appended to eventos in the order they happen, so a test can check that the
// tone comes before the box.
class Condutor : public QObject {
  public:
    using Acao = std::function<void(QWidget*)>;

    explicit Condutor(std::initializer_list<Acao> acoes) : acoes_(acoes) {
        ObservaTons([this](int hz, int ms) { eventos << u"TOM %1 %2"_qs.arg(hz).arg(ms); });
        connect(&timer_, &QTimer::timeout, this, &Condutor::Verifica);
        timer_.start(5);
    }
    // Unhooks the tone observer, so tones played after this object is gone write nowhere.
    ~Condutor() override { ObservaTons({}); }

    QList<Visto> vistos;
    QStringList eventos;

  private:
    void Verifica() {
        QWidget* janela = QApplication::activeModalWidget();
        // ultima_ keeps the window already answered from being handled again on the next ticks.
        // Because it is a QPointer it becomes null when that window is deleted, so a later box is
        // not mistaken for it.
        if (!janela || !janela->isVisible() || janela == ultima_.data()) return;
        ultima_ = janela;
        if (auto* caixa = qobject_cast<QMessageBox*>(janela)) {
            Visto v{caixa->windowTitle(), caixa->text(), caixa->icon(), {}, {}};
            for (QAbstractButton* b : caixa->buttons())
                v.botoes << b->text();
            v.botoes.sort();
            if (caixa->defaultButton()) v.padrao = caixa->defaultButton()->text();
            vistos << v;
            eventos << u"CAIXA"_qs;
        }
        // Unscripted windows are closed so a fault ends the test instead of hanging it.
        Acao acao =
            acoes_.empty() ? Acao([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }) : acoes_.front();
        if (!acoes_.empty()) acoes_.pop_front();
        acao(janela);
    }

    std::deque<Acao> acoes_;
    QPointer<QWidget> ultima_;
    QTimer timer_;
};

// Keys go where a person's keys go: the focused control of the box.
Condutor::Acao Tecla(Qt::Key tecla) {
    // Falls back to the window itself when the focus lies outside it.
    return [tecla](QWidget* janela) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && janela->isAncestorOf(foco) ? foco : janela, tecla);
    };
}

Condutor::Acao Clica(const QString& texto) {
    // Clicks the first button whose text matches. If none matches, nothing happens and the box
    // stays open until a later tick.
    return [texto](QWidget* janela) {
        for (QAbstractButton* b : qobject_cast<QMessageBox*>(janela)->buttons())
            if (b->text() == texto) return b->click();
    };
}

// The expected titles, trailing spaces included. Tom is the event the observer records as "TOM hz
// ms".
const QString Erro = u"ERRO    "_qs;
const QString Aviso = u"AVISO    "_qs;
const QString Confirmacao = u"Confirmação    "_qs;
const QString Tom = u"TOM 850 950"_qs;

} // namespace

class TstMensagens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void ErroEAviso() {
        {
            Condutor c{Tecla(Qt::Key_Return)};
            // The \r in the message becomes \n in the box, and an error plays its tone before the
            // box shows.
            MsgErro(nullptr, u"Erro ao Conectar.\rErro: recusado"_qs);
            QCOMPARE(c.vistos.size(), 1);
            const Visto& v = c.vistos[0];
            QCOMPARE(v.titulo, Erro);
            QCOMPARE(v.icone, QMessageBox::Critical);
            QCOMPARE(v.texto, u"Erro ao Conectar.\nErro: recusado"_qs);
            QCOMPARE(v.botoes, QStringList{u"OK"_qs});
            QCOMPARE(c.eventos, (QStringList{Tom, u"CAIXA"_qs}));
        }
        {
            Condutor c{Tecla(Qt::Key_Escape)};
            // A \r\n pair becomes a single \n.
            MsgAviso(nullptr, u"Linha 1\r\nLinha 2"_qs);
            QCOMPARE(c.vistos.size(), 1);
            QCOMPARE(c.vistos[0].titulo, Aviso);
            QCOMPARE(c.vistos[0].icone, QMessageBox::Warning);
            QCOMPARE(c.vistos[0].texto, u"Linha 1\nLinha 2"_qs);
            QCOMPARE(c.eventos, QStringList{u"CAIXA"_qs}); // no tone for a plain warning
        }
    }

    void AvisoConfirmadoVoltaAteOK() {
        // Enter hits the default Cancelar and Escape also cancels, so the box comes back each
        // time. It stops only when OK is clicked, giving three boxes.
        Condutor c{Tecla(Qt::Key_Return), Tecla(Qt::Key_Escape), Clica(u"OK"_qs)};
        MsgAvisoConfirmado(nullptr, u"Produto sem estoque"_qs);
        QCOMPARE(c.vistos.size(), 3);
        for (const Visto& v : c.vistos) {
            QCOMPARE(v.titulo, Aviso);
            QCOMPARE(v.icone, QMessageBox::Warning);
            QCOMPARE(v.botoes, (QStringList{u"Cancelar"_qs, u"OK"_qs}));
            QCOMPARE(v.padrao, u"Cancelar"_qs);
        }
        // The tone is queued again before every showing.
        QCOMPARE(c.eventos, (QStringList{Tom, u"CAIXA"_qs, Tom, u"CAIXA"_qs, Tom, u"CAIXA"_qs}));
    }

    void Confirma_data() {
        QTest::addColumn<bool>("padraoNao");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("padraoVisto");
        QTest::addColumn<bool>("resposta");
        // Enter takes whichever button is the default, so the answer follows padraoNao. A click
        // answers by the button clicked, whatever the default.
        QTest::newRow("Enter com padrão Não") << true << u"Enter"_qs << u"Não"_qs << false;
        QTest::newRow("Enter com padrão Sim") << false << u"Enter"_qs << u"Sim"_qs << true;
        QTest::newRow("Sim clicado com padrão Não") << true << u"Sim"_qs << u"Não"_qs << true;
        QTest::newRow("Não clicado com padrão Sim") << false << u"Não"_qs << u"Sim"_qs << false;
    }

    void Confirma() {
        QFETCH(bool, padraoNao);
        QFETCH(QString, acao);
        QFETCH(QString, padraoVisto);
        QFETCH(bool, resposta);
        Condutor c{acao == u"Enter" ? Tecla(Qt::Key_Return) : Clica(acao)};
        QCOMPARE(MsgConfirma(nullptr, u"Deseja Continuar?"_qs, padraoNao), resposta);
        QCOMPARE(c.vistos.size(), 1);
        QCOMPARE(c.vistos[0].titulo, Confirmacao);
        QCOMPARE(c.vistos[0].icone, QMessageBox::Warning);
        QCOMPARE(c.vistos[0].botoes, (QStringList{u"Não"_qs, u"Sim"_qs}));
        QCOMPARE(c.vistos[0].padrao, padraoVisto);
        QCOMPARE(c.eventos, QStringList{u"CAIXA"_qs});
    }

    void EscolheDiretorio() {
        QTemporaryDir raiz;
        const QString escolhida = raiz.filePath(u"Xmls"_qs);
        QVERIFY(QDir().mkpath(escolhida));
        QString titulo, inicial;
        bool somenteLeitura = false;
        // The first action picks the Xmls folder and accepts. The second rejects the next dialog.
        Condutor c{[&](QWidget* w) {
                       auto* d = qobject_cast<QFileDialog*>(w);
                       titulo = d->windowTitle();
                       inicial = d->directory().absolutePath();
                       somenteLeitura = d->testOption(QFileDialog::ReadOnly);
                       d->selectFile(escolhida);
                       static_cast<QDialog*>(d)->accept();
                   },
                   [](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); }};
        QString pasta;
        QVERIFY(EscolheDiretorioQt(nullptr, pasta, u"Escolha a Pasta"_qs, raiz.path(), false));
        // The chosen folder comes back with a trailing slash.
        QCOMPARE(pasta, escolhida + u'/');
        QCOMPARE(titulo, u"Escolha a Pasta"_qs);
        QCOMPARE(inicial, QDir(raiz.path()).absolutePath());
        QVERIFY(somenteLeitura);

        // Rejecting returns false and empties pasta.
        QVERIFY(!EscolheDiretorioQt(nullptr, pasta, u"Escolha a Pasta"_qs, raiz.path(), true));
        QCOMPARE(pasta, QString());
    }
};

QTEST_MAIN(TstMensagens)
#include "tst_mensagens.moc"
