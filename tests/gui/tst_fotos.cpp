// The photo window, offscreen: pictures at their own size or shrunk to the window, the hint, the
// label, Escape; and opened by a double click on GridProd of the real main window, over a fresh
// database, with the photos served by the distributor stand-in on loopback.
#include "app/PortaEncaminhada.h"
#include "app/ui/TFrmPrinc.h"
#include "db/RotinasBanco.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include "ordering/ui/PaginaProdutos.h"
#include "photos/CarregamentoFoto.h"
#include "photos/ui/FotosJanela.h"
#include "photos/ui/TFrmFotos.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/support/ControlesJanela.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {

// What the photo window shows once its loading has run.
struct Vista {
    QString titulo;
    bool rotuloVisivel = false;
    QString rotulo, dica;
    QSize imagem, janela;
    bool centrada = false;

    static Vista De(TFrmFotos& frm) {
        auto* img = frm.findChild<QLabel*>(QStringLiteral("ImgFoto"));
        auto* rotulo = frm.findChild<QLabel*>(QStringLiteral("LbFotoProd"));
        const QPoint centro = frm.screen()->availableGeometry().center();
        const QPoint meio = frm.frameGeometry().center();
        return {frm.windowTitle(), rotulo->isVisible(), rotulo->text(), img->toolTip(), img->pixmap().size(),
                frm.size(),
                // a window as wide as the screen is kept on it by a pixel or two
                qAbs(meio.x() - centro.x()) <= 2 && qAbs(meio.y() - centro.y()) <= 2};
    }
};

bool GravaFoto(const QString& arquivo, QSize tamanho) {
    QImage foto(tamanho, QImage::Format_RGB32);
    foto.fill(Qt::darkCyan);
    return foto.save(arquivo, "JPG");
}

// The main window as the process makes it, over a fresh database, its photos from the stand-in.
struct Tela {
    Tela() {
        iniciado = distribuidor.Inicia();
        qputenv("ZUNA_SERVIDOR1", distribuidor.UrlBase().toUtf8());
        porta.Destino(&janela);
        janela.FormCreate({}, banco.Pasta());
        qunsetenv("ZUNA_SERVIDOR1");
        distribuidor.Estado().AlteraConfiguracao(
            [this](ConfiguracaoDistribuidor& c) { c.cnpj = ctx.DadosCli.CnpjWEB; });
        // 1236 has a photo in the catalogue (a large one); 77 has none.
        distribuidor.Estado().DefineTabela(QStringLiteral("ZUNA_PRODUTOS"),
                                           QStringLiteral(R"([{"COD":"1236","DTFOTO":"2024-03-05 10:20:00"},)"
                                                          R"({"COD":"77","DTFOTO":"0000-00-00 00:00:00"}])"));
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
        conectado = iniciado && dm.ConectaBanco();
        if (!conectado) return;
        const struct {
            int cod;
            const char* nome;
            const char* dtFoto;
        } linhas[] = {{1236, "DORFLEX", "'2024-03-05 10:20:00'"}, {77, "ANADOR", "NULL"}};
        for (const auto& l : linhas) {
            QString erro;
            ExecuteSQL(
                dm,
                QStringLiteral("INSERT INTO PRODUTOS (COD, NOME, NOMECOMPLETO, ESTOQUE, STATUS, DTFOTO) "
                               "VALUES (%1, '%2', '%2', 5, 1, %3)")
                    .arg(l.cod)
                    .arg(QLatin1String(l.nome), QLatin1String(l.dtFoto)),
                erro);
            if (!erro.isEmpty()) qWarning() << erro;
        }
        produtos = &janela.Produtos();
        c.CBEstoque->setChecked(false); // lists
    }
    ~Tela() { porta.Destino(nullptr); }

    QModelIndex CelulaNome(int cod) {
        ModeloGradeProdutos& m = produtos->Modelo();
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.index(i, 0).data().toInt() == cod) return m.index(i, 1);
        return {};
    }

    Distribuidor distribuidor;
    PortaEncaminhada porta;
    Contexto ctx{porta};
    BancoTeste banco;
    TDM dm{ctx};
    TFrmPrinc janela{ctx, dm};
    ControlesJanela c{janela};
    bool iniciado = false, conectado = false;
    PaginaProdutos* produtos = nullptr;
};

// Waits for the modal photo window's loading, keeps what it shows and closes it with Escape.
class Observador : public QObject {
  public:
    Observador() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* frm = qobject_cast<TFrmFotos*>(QApplication::activeModalWidget());
            if (!frm || !frm->FotoVerificada() || vista) return;
            vista = Vista::De(*frm);
            QTest::keyClick(frm, Qt::Key_Escape);
            fechou = !frm->isVisible();
        });
        timer_.start(5);
    }
    std::optional<Vista> vista;
    bool fechou = false;

  private:
    QTimer timer_;
};

} // namespace

class TstFotos : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A picture of today's cache, no request: its size decides how it is shown.
    void tamanhos_data() {
        QTest::addColumn<QSize>("foto");
        QTest::addColumn<QSize>("mostrada");
        QTest::newRow("natural") << QSize(640, 480) << QSize(640, 480);
        QTest::newRow("larga_esticada") << QSize(1024, 768) << QSize(800, 600);
        QTest::newRow("alta_esticada") << QSize(450, 900) << QSize(300, 600);
        // Taller than the window but not past 800: its own size, the window cut at 600.
        QTest::newRow("alta_natural") << QSize(400, 700) << QSize(400, 700);
    }
    void tamanhos() {
        QFETCH(QSize, foto);
        QFETCH(QSize, mostrada);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("1234.jpg"));
        QVERIFY(GravaFoto(arquivo, foto));
        InteracaoRoteirizada ui;
        Contexto ctx{ui};
        TFrmFotos frm(ctx);
        frm.NomeArquivo = arquivo;
        frm.DataFotoWeb = QDateTime(QDate(2024, 3, 5), QTime(10, 20));
        frm.show();
        QTRY_VERIFY(frm.FotoVerificada());

        const Vista v = Vista::De(frm);
        QCOMPARE(v.titulo, QStringLiteral("Foto"));
        QVERIFY(!v.rotuloVisivel);
        QCOMPARE(v.imagem, mostrada);
        QCOMPARE(v.janela, mostrada.boundedTo(QSize(800, 600)));
        QVERIFY(v.centrada);
        QCOMPARE(v.dica, QStringLiteral("Data Foto Web:05/03/2024 10:20:00. H:%1 W:%2")
                             .arg(foto.height())
                             .arg(foto.width()));
        QTest::keyClick(&frm, Qt::Key_Escape);
        QVERIFY(!frm.isVisible());
        QVERIFY(ui.Textos(QStringLiteral("ERRO")).isEmpty());
    }

    // A cache file of today that is no picture: the reason in an error box, the label kept.
    void arquivoQueNaoEImagem() {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("1234.jpg"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<html>404</html>") > 0);
        f.close();
        InteracaoRoteirizada ui;
        Contexto ctx{ui};
        TFrmFotos frm(ctx);
        frm.NomeArquivo = arquivo;
        frm.show();
        QTRY_VERIFY(frm.FotoVerificada());
        const Vista v = Vista::De(frm);
        QVERIFY(v.rotuloVisivel);
        QCOMPARE(v.rotulo, TextoCarregandoFoto);
        QVERIFY(v.imagem.isEmpty());
        QCOMPARE(ui.Textos(QStringLiteral("ERRO")).size(), 1);
    }

    // Double click on a product of the grid: the photo window of that product, fetched from the
    // distributor's photo folder into Files/Fotos/.
    void peloGridProd_data() {
        QTest::addColumn<int>("cod");
        QTest::addColumn<bool>("temFoto");
        QTest::addColumn<QString>("dica");
        QTest::newRow("com_foto") << 1236 << true << "Data Foto Web:05/03/2024 10:20:00. H:768 W:1024";
        QTest::newRow("sem_foto") << 77 << false << "Data Foto Web:30/12/1899";
    }
    void peloGridProd() {
        QFETCH(int, cod);
        QFETCH(bool, temFoto);
        QFETCH(QString, dica);
        Tela t;
        QVERIFY(t.conectado);
        t.janela.show();
        QTableView* grade = t.c.GridProd;
        const QModelIndex celula = t.CelulaNome(cod);
        QVERIFY(celula.isValid());
        grade->scrollTo(celula);

        Observador usuario;
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());

        QVERIFY(usuario.vista);
        QVERIFY(usuario.fechou);
        QVERIFY(!QApplication::activeModalWidget());
        const Vista& v = *usuario.vista;
        QCOMPARE(v.dica, dica);
        QCOMPARE(v.rotuloVisivel, !temFoto);
        if (temFoto) {
            QCOMPARE(v.imagem, QSize(800, 600));
        } else {
            QCOMPARE(v.rotulo, TextoFotoIndisponivel);
            QVERIFY(v.imagem.isEmpty());
        }
        const QString cache = t.ctx.PathFotos + QString::number(cod) + QStringLiteral(".jpg");
        QCOMPARE(QFileInfo::exists(cache), temFoto);
        const std::vector<RequisicaoRecebida> pedidos = t.distribuidor.Requisicoes();
        QCOMPARE(pedidos.size(), size_t(1));
        QCOMPARE(pedidos[0].caminho, QStringLiteral("/mobile/imagens/") + t.ctx.DadosCli.CnpjWEB +
                                         QStringLiteral("/imgProdutos/") + QString::number(cod) +
                                         QStringLiteral(".jpg"));
    }
};

QTEST_MAIN(TstFotos)
#include "tst_fotos.moc"
