// The download window offscreen, against a real server on loopback that can hold a transfer
// halfway: the percentage, the cancel question answered both ways, no announced length, a 404.
#include "common/Contexto.h"
#include "maintenance/BaixarComProgresso.h"
#include "maintenance/ui/TFrmDownload.h"
#include "tests/maintenance/support/ServidorArquivos.h"
#include "tests/support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The window's own front: the download window is real, the other boxes are recorded.
class PortaDownload : public InteracaoRoteirizada {
  public:
    // Shows the real download window with no parent, while the other message boxes go to the
    // recorded front.
    bool BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) override {
        return MostraFrmDownload(nullptr, transfere);
    }
    // Processes pending events but skips user input, so the window repaints while the download
    // runs.
    void MantemJanelaViva() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
};

enum Resposta { NaoPergunta, RespondeNao, RespondeSim };

// Plays the user: waits until the server holds the transfer with the window showing `segurado`,
// then lets it go or presses Cancel and answers the question.
class Usuario : public QObject {
  public:
    Usuario(ServidorArquivos& servidor, QString segurado, Resposta resposta)
        : servidor_(servidor), segurado_(std::move(segurado)), resposta_(resposta) {
        // Polls every 5 ms. The timer runs inside the download's own event processing.
        connect(&timer_, &QTimer::timeout, this, &Usuario::Passo);
        timer_.start(5);
    }

    bool agiu = false;
    QStringList perguntas;
    bool padraoNao = false;
    QString titulo, label1, textoFinal;
    QSize tamanho;
    int barraSegurada = -1;

  private:
    void Passo() {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal message box can only be the cancel question here. The code records its text and
        // whether No is the default, answers it, then releases the held server.
        if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
            perguntas << caixa->text();
            padraoNao = caixa->defaultButton() == caixa->button(QMessageBox::No);
            caixa->button(resposta_ == RespondeSim ? QMessageBox::Yes : QMessageBox::No)->click();
            servidor_.Libera();
            return;
        }
        auto* janela = qobject_cast<TFrmDownload*>(modal);
        if (!janela) return;
        // The first time the window shows, its title, label and size are kept, and finished is
        // connected to read the progress text left at closing.
        if (titulo.isEmpty()) {
            titulo = janela->windowTitle();
            label1 = janela->Label1->text();
            tamanho = janela->size();
            connect(janela, &QDialog::finished, this,
                    [this, janela] { textoFinal = janela->LbProg->text(); });
        }
        // Acts once, and only while the server holds the transfer with the progress text exactly
        // equal to segurado.
        if (agiu || !servidor_.Segurando() || janela->LbProg->text() != segurado_) return;
        agiu = true;
        // Recorded at the hold. With no announced length it is expected to be 0.
        barraSegurada = janela->Barra->value();
        if (resposta_ == NaoPergunta)
            servidor_.Libera();
        else // after this tick, so that this timer can answer the question
            QMetaObject::invokeMethod(janela->BtnCancel, &QPushButton::click, Qt::QueuedConnection);
    }

    ServidorArquivos& servidor_;
    QString segurado_;
    Resposta resposta_;
    QTimer timer_;
};

} // namespace

class TstDownload : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void BaixarComProgresso_data() {
        QTest::addColumn<bool>("publicado");
        QTest::addColumn<bool>("anunciaTamanho");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("segurado"); // empty: not held
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<QString>("textoFinal");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QStringList>("erros");

        // With no length the progress can only read "00%", yet the download ends complete.
        QTest::newRow("sem tamanho") << true << false << int(NaoPergunta) << "00%" << true << "Concluído!"
                                     << QStringList() << QStringList();
        // Held halfway. Answering No lets the transfer finish, so the result and the file are the
        // whole download.
        QTest::newRow("cancelar, responde Não") << true << true << int(RespondeNao) << "50,0 % Concluído"
                                                << true << "Concluído!" << QStringList() << QStringList();
        // Answering Yes ends the download as cancelled, with a notice, and the earlier file is
        // kept.
        QTest::newRow("cancelar, responde Sim")
            << true << true << int(RespondeSim) << "50,0 % Concluído" << false << "Cancelado!"
            << QStringList{"Download Cancelado!"} << QStringList();
        // Nothing is published, so the server answers 404 and no hold happens. The error text
        // carries the status line after "\r".
        QTest::newRow("404") << false << true << int(NaoPergunta) << QString() << false << "Concluído!"
                             << QStringList()
                             << QStringList{"Erro Baixando Arquivo. Verifique se Você Está Conectado Na "
                                            "Internet!\rErro:HTTP/1.1 404 Not Found"};
    }

    void BaixarComProgresso() {
        QFETCH(bool, publicado);
        QFETCH(bool, anunciaTamanho);
        QFETCH(int, resposta);
        QFETCH(QString, segurado);
        QFETCH(bool, esperado);
        QFETCH(QString, textoFinal);
        QFETCH(QStringList, avisos);
        QFETCH(QStringList, erros);

        QTemporaryDir pasta;
        ServidorArquivos servidor;
        QVERIFY(servidor.Ativo());
        // 300000 bytes are enough to be held halfway through.
        const QByteArray bytes = ConteudoTeste(300000);
        if (publicado) servidor.Publica("xml/nota.xml", Publicacao{bytes, anunciaTamanho, false, true});
        PortaDownload ui;
        Contexto ctx{ui};
        // Built before the download starts, so its timer is already running when the window opens.
        Usuario usuario(servidor, segurado, Resposta(resposta));
        const QString destino = pasta.filePath("nota.xml");
        // An earlier download of the same invoice stays as it was unless the new one is whole.
        const QByteArray anterior = "<nfe>anterior</nfe>";
        {
            // Fills the destination with an earlier file, so keeping or replacing it can be seen.
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(anterior);
        }

        // Blocks until the download ends. Usuario acts from inside it through its timer.
        const bool ok =
            ::BaixarComProgresso(ctx, servidor.Url("xml/nota.xml"), destino, LimitesDownload::XmlNota);

        QCOMPARE(ok, esperado);
        // Usuario acts only when the row gives a text to wait for.
        QCOMPARE(usuario.agiu, !segurado.isEmpty());
        QCOMPARE(usuario.textoFinal, textoFinal);
        QCOMPARE(ui.Textos("AVISO"), avisos);
        QCOMPARE(ui.Textos("ERRO"), erros);
        QCOMPARE(usuario.titulo, QStringLiteral("Baixando..."));
        QCOMPARE(usuario.label1, QStringLiteral("Fazendo Download do Arquivo! Aguarde..."));
        QCOMPARE(usuario.tamanho, QSize(474, 144));
        if (!anunciaTamanho) QCOMPARE(usuario.barraSegurada, 0);
        if (resposta != NaoPergunta) {
            QCOMPARE(usuario.perguntas, QStringList{"Deseja Cancelar o Download do Arquivo?"});
            QVERIFY(usuario.padraoNao);
        }
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The earlier content is replaced only by a whole download. A cancel or a 404 leaves it
        // byte for byte.
        QCOMPARE(f.readAll(), esperado ? bytes : anterior);
        // Only nota.xml remains, so no partial or temporary file is left beside it.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{"nota.xml"});
        // Checks the headers of the last request the server received.
        QCOMPARE(servidor.UltimoCabecalho("User-Agent"),
                 QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(servidor.UltimoCabecalho("Accept"), QStringLiteral("text/html, */*"));
    }
};

QTEST_MAIN(TstDownload)
#include "tst_download.moc"
