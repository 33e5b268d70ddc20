// The support page's commands in the real main window, offscreen and locked: a support tool
// downloaded from an https folder (a certificate made for the test) with the page's progress bar,
// then started; the local update command reporting a missing installer.
#include "app/Edicao.h"
#include "app/PortaEncaminhada.h"
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Contexto.h"
#include "db/TDM.h"
#include "tests/maintenance/support/ArquivosTeste.h"
#include "tests/support/ControlesJanela.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The window as the process entry makes it, with no start-up sequence.
struct Janela {
    Janela(const QString& id, const QString& pasta) {
        DefineEdicao(ctx, id);
        porta.Destino(&janela);
        janela.FormCreate({}, pasta);
    }
    ~Janela() { porta.Destino(nullptr); }

    PortaEncaminhada porta;
    Contexto ctx{porta};
    TDM dm{ctx};
    TFrmPrinc janela{ctx, dm};
};

// Answers the message boxes, and lets a held download go once the page's bar has shown it.
class Usuario : public QObject {
  public:
    Usuario(ServidorArquivos& servidor, QProgressBar* barra) {
        connect(&timer_, &QTimer::timeout, this, [this, &servidor, barra] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caixas << caixa->text();
                caixa->accept();
            }
            if (servidor.Segurando() && barra->value() > 0 && barra->value() * 2 == barra->maximum()) {
                barraNaMetade = !barra->isHidden();
                servidor.Libera();
            }
        });
        timer_.start(5);
    }
    QStringList caixas;
    bool barraNaMetade = false; // the page's bar showed the transfer held halfway

  private:
    QTimer timer_;
};

} // namespace

class TstDownloadPrinc : public QObject {
    Q_OBJECT
    QTemporaryDir raiz;
    std::optional<ServidorArquivos::Tls> tls;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(raiz.isValid());
        qunsetenv("ZUNA_HOME");
        tls = GeraCertificado(raiz.path());
        QVERIFY(tls.has_value());
        qputenv("ZUNA_SUPORTE_CERTIFICADOS", tls->certificado.toUtf8());
    }

    void comandosDoSuporteComAJanelaBloqueada() {
        ServidorArquivos servidor(tls);
        QVERIFY(servidor.Ativo());
        const QByteArray programa = ProgramaQueAnota() + QByteArray(ProgramaQueAnota().size() % 2, '\n');
        servidor.Publica("downloads/AnyDesk-x86_64.AppImage", Publicacao{programa, true, false, true});
        servidor.Publica("downloads/TeamViewer-x86_64.AppImage", ProgramaQueAnota());
        qputenv("ZUNA_SUPORTE_DOWNLOADS", servidor.Url("downloads/").toUtf8());
        Janela j(QStringLiteral("KA"), raiz.path());
        j.ctx.BloqueiaSistema(QStringLiteral("06"));
        ControlesJanela c{j.janela};
        Usuario usuario(servidor, c.ProgressBar1);

        c.AbrirAnyDesk->trigger();
        QVERIFY(ArgumentosAnotados(j.ctx.PathSistema + "AnyDesk.AppImage").has_value());
        QVERIFY(usuario.barraNaMetade);
        QVERIFY(c.ProgressBar1->isHidden());
        QCOMPARE(c.StatusBar1->Texto(8), QStringLiteral("Abrindo Suporte. Aguarde..."));
        QVERIFY(!QApplication::overrideCursor());

        // The button itself opens the profile's tool: TeamViewer for this edition.
        c.btn4->click();
        QVERIFY(ArgumentosAnotados(j.ctx.PathSistema + "TeamViewer.AppImage").has_value());
        QCOMPARE(servidor.UltimoCaminho(), QStringLiteral("/downloads/TeamViewer-x86_64.AppImage"));

        c.AtualizarZUNAModoAlternativo1->trigger();
        c.AtualizarZunaLOCAL1->trigger();
        QCOMPARE(usuario.caixas, QStringList{"Arquivo de Atualização Não Encontrado!" + j.ctx.PathSistema +
                                             "Atualizacao_ZUNA_Morvane.exe"});
        QVERIFY(!j.ctx.Encerrando);
    }
};

QTEST_MAIN(TstDownloadPrinc)
#include "tst_download_princ.moc"
