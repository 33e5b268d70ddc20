// The purchase-list preview offscreen over a fresh database: the counts and the lines it shows,
// the warnings following the adding/replacing choice, "Cancelar" writing nothing, "Importar"
// writing every quantity at once, "Salvar Relatório", a file that is no list, and which drops on
// the grid are taken. With ZUNA_CAPTURAS set, the preview is saved there as a picture.
#include "db/RotinasBanco.h"
#include "ordering/RelatorioImportacao.h"
#include "ordering/ui/ImportaListaCompras.h"
#include "ordering/ui/TFrmImportaLista.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/support/RespondeMensagens.h"
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Looks a control up by its object name and ends the whole test process with qFatal when it is
// absent, so a renamed control stops the run at once instead of leaving a null pointer to
// dereference.
template <typename W> W* Controle(QWidget* frm, const char* nome) {
    W* w = frm->findChild<W*>(QString::fromLatin1(nome));
    if (!w) qFatal("no control %s", nome);
    return w;
}

// Each instance builds a fresh database with four products and writes the purchase list into a
// temporary folder. Products 13 and 14 start with quantities 4 and 7, so an untouched database
// reads {"13|4", "14|7"}.
struct Ambiente {
    Ambiente() {
        for (const char* sql : {"INSERT INTO PRODUTOS (COD, NOME, FABRICANTE, CODBARRA, STATUS, PRECOFINAL, "
                                "ESTOQUE, QNTMAX, QNT) "
                                "VALUES (11, 'AMOXICILINA 500MG', 'EMS', '7891234567895', 1, 10, 50, 0, 0)",
                                "INSERT INTO PRODUTOS (COD, NOME, FABRICANTE, CODBARRA, STATUS, PRECOFINAL, "
                                "ESTOQUE, QNTMAX, QNT) "
                                "VALUES (12, 'BUSCOPAN COMPOSTO', 'BOEHRINGER', '96385074', 1, 4.5, 0, 0, 0)",
                                "INSERT INTO PRODUTOS (COD, NOME, FABRICANTE, CODBARRA, STATUS, PRECOFINAL, "
                                "ESTOQUE, QNTMAX, QNT) "
                                "VALUES (13, 'FLUIMUCIL 600MG', 'ZAMBON', '7895550000029', 1, 9, 50, 5, 4)",
                                "INSERT INTO PRODUTOS (COD, NOME, FABRICANTE, CODBARRA, STATUS, PRECOFINAL, "
                                "ESTOQUE, QNTMAX, QNT) "
                                "VALUES (14, 'DORFLEX', 'SANOFI', '7891000100103', 1, 3, 50, 0, 7)"}) {
            // A failed insert only warns, and the counts and quantities the tests compare would
            // then differ from what they expect.
            QString erro;
            ExecuteSQL(a.dm, QString::fromUtf8(sql), erro);
            if (!erro.isEmpty()) qWarning() << erro;
        }
        arquivo = pasta.filePath("sugestao-compra.csv");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("EAN;Descrição;QTD\r\n"
                "7891234567895;Amoxicilina;2\r\n"
                "96385074;Buscopan;3\r\n"
                "7895550000029;Fluimucil;2\r\n"
                "7895550000999;Desconhecido;1\r\n"
                "7891234567890;Digito errado;1\r\n"
                "7891234567895;Amoxicilina de novo;1,0\r\n"
                "7891000100103;Dorflex;2,5\r\n");
    }
    // Positive quantities only, as "COD|QNT" ordered by code, so a product whose quantity was
    // cleared drops out of the list.
    QStringList Quantidades() {
        return Linhas(a.dm, "SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0 ORDER BY COD");
    }

    AmbienteBanco a;
    QTemporaryDir pasta;
    QString arquivo;
    RespondeMensagens caixas;
};

// Display text of one cell of the preview grid.
QString Celula(QTableView* grid, int linha, int coluna) {
    return grid->model()->index(linha, coluna).data().toString();
}

} // namespace

class TstImportaLista : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Quando runs the lambda when the preview dialog opens inside ImportaListaCompras. Column 3
    // holds the matched product, column 4 the line's status and column 5 its warning.
    void PreviaMostraCadaLinhaEOsAvisosSeguemAEscolha() {
        Ambiente e;
        bool visto = false;
        e.caixas.Quando<TFrmImportaLista>([&](TFrmImportaLista& d) {
            visto = true;
            auto* grid = Controle<QTableView>(&d, "GridLinhas");
            QCOMPARE(Controle<QLabel>(&d, "LbContagem")->text(),
                     "Linhas: 7     Importadas: 4     Não Encontradas: 1     Recusadas: 2     Com Avisos: 2");
            QCOMPARE(grid->model()->rowCount(), 7);
            QCOMPARE(Celula(grid, 0, 3), "11 - AMOXICILINA 500MG (EMS)");
            QCOMPARE(Celula(grid, 1, 5), "Sem Estoque");
            // 4 already typed + 2 is over the maximum of 5 when adding.
            QCOMPARE(Celula(grid, 2, 5), "Acima da Qnt. Máxima (5)");
            QCOMPARE(Celula(grid, 3, 4), "Não Encontrada");
            QCOMPARE(Celula(grid, 4, 5), "Dígito Verificador do Código de Barras Inválido");
            QCOMPARE(Celula(grid, 5, 5), "Somada à Linha 2");
            QCOMPARE(Celula(grid, 6, 5), "Quantidade Não é um Inteiro Positivo");
            // A refused line's status is painted in this red.
            QCOMPARE(grid->model()->index(6, 4).data(Qt::ForegroundRole).value<QBrush>().color(),
                     QColor(200, 0, 0));

            // Replacing turns 13's quantity into 2 instead of 4 + 2, which is within the maximum
            // of 5. Its warning goes, and only the no-stock warning is left among Com Avisos.
            Controle<QRadioButton>(&d, "RbSubstituir")->click();
            QCOMPARE(Celula(grid, 2, 5), "");
            QCOMPARE(Controle<QLabel>(&d, "LbContagem")->text(),
                     "Linhas: 7     Importadas: 4     Não Encontradas: 1     Recusadas: 2     Com Avisos: 1");
            if (const QString fotos = qEnvironmentVariable("ZUNA_CAPTURAS"); !fotos.isEmpty()) {
                // Back to adding, so the saved picture shows both warnings.
                Controle<QRadioButton>(&d, "RbSomar")->click();
                d.grab().save(fotos + "/importacao-lista.png");
            }
            Controle<QPushButton>(&d, "BtnCancelar")->click();
        });
        // Cancelling makes the import return false, and the next check proves no quantity was
        // written.
        QVERIFY(!ImportaListaCompras(nullptr, e.a.ctx, e.a.dm, e.arquivo));
        // Without this, a dialog that never opened would let the test pass with none of the checks
        // above having run.
        QVERIFY(visto);
        QCOMPARE(e.Quantidades(), (QStringList{"13|4", "14|7"}));
    }

    void ImportarGravaTudoNumaVez() {
        // Adding sums onto what was typed: 11 is 2 + 1 = 3 and 13 is 4 + 2 = 6, while 14 keeps 7.
        // Replacing leaves 13 at 2 and 14 without a quantity, since its only line was refused.
        for (const bool substituir : {false, true}) {
            Ambiente e;
            e.caixas.Quando<TFrmImportaLista>([&](TFrmImportaLista& d) {
                if (substituir) Controle<QRadioButton>(&d, "RbSubstituir")->click();
                Controle<QPushButton>(&d, "BtnImportar")->click();
            });
            QVERIFY(ImportaListaCompras(nullptr, e.a.ctx, e.a.dm, e.arquivo));
            const QStringList esperado = substituir ? QStringList{"11|3", "12|3", "13|2"}
                                                    : QStringList{"11|3", "12|3", "13|6", "14|7"};
            QCOMPARE(e.Quantidades(), esperado);
            // The write transaction must not be left open once the import has returned.
            QVERIFY(!e.a.dm.TransWrite.Active());
        }
    }

    void RelatorioDasLinhasNaoImportadas() {
        Ambiente e;
        ListaCompras lista;
        QString erro;
        QVERIFY(LeListaCompras(e.arquivo, lista, erro));
        // Builds the dialog straight from the parsed list and the catalogue, skipping
        // ImportaListaCompras, so SalvaRelatorio can be called on it directly.
        TFrmImportaLista d(lista, CatalogoImportacao::Le(e.a.ctx, e.a.dm), e.arquivo);
        QVERIFY(Controle<QPushButton>(&d, "BtnRelatorio")->isEnabled());
        const QString relatorio = e.pasta.filePath("relatorio.csv");
        QVERIFY(d.SalvaRelatorio(relatorio));
        QFile f(relatorio);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        // Header plus the three lines not imported: the unknown EAN, the bad check digit and the
        // decimal quantity. Each is written as file line;EAN;quantity;status;reason.
        QCOMPARE(linhas.size(), 4);
        QCOMPARE(linhas[1], "5;7895550000999;1;Não Encontrada;Produto Não Encontrado");
        QCOMPARE(linhas[3], "8;7891000100103;2,5;Recusada;Quantidade Não é um Inteiro Positivo");
        // A folder that does not exist: the error box, nothing written.
        e.caixas.Clica("OK");
        QVERIFY(!d.SalvaRelatorio(e.pasta.filePath("nao/existe.csv")));
        QVERIFY(e.caixas.textos.last().startsWith("Erro ao Gravar o Relatório!"));
    }

    void ArquivoQueNaoEhListaNaoAbreAPrevia() {
        Ambiente e;
        QFile f(e.arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Binary bytes under a .csv name: the contents, not the extension, decide that this is no
        // text list.
        f.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        f.close();
        QVERIFY(!ImportaListaCompras(nullptr, e.a.ctx, e.a.dm, e.arquivo));
        // The error goes out under the "ERRO" title and the preview never opens.
        QCOMPARE(
            e.a.ui.Textos("ERRO"),
            QStringList{"Erro ao Ler a Lista de Compras!\rO Arquivo Não é uma Lista de Texto (CSV ou TXT)."});
        QCOMPARE(e.Quantidades(), (QStringList{"13|4", "14|7"}));
    }

    void ArquivosSoltadosNaGrade() {
        QTemporaryDir pasta;
        for (const char* nome : {"lista.csv", "LISTA.TXT", "foto.png"}) {
            QFile f(pasta.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto soltado = [&](const QList<QUrl>& urls) {
            QMimeData dados;
            dados.setUrls(urls);
            return ArquivoListaSoltado(&dados);
        };
        const QUrl csv = QUrl::fromLocalFile(pasta.filePath("lista.csv"));
        // Exactly one local file ending in .csv or .txt is taken, in either case, and its path is
        // returned. A picture, two URLs (even the same one twice), a remote URL, a folder or plain
        // text all give an empty string.
        QCOMPARE(soltado({csv}), pasta.filePath("lista.csv"));
        QCOMPARE(soltado({QUrl::fromLocalFile(pasta.filePath("LISTA.TXT"))}), pasta.filePath("LISTA.TXT"));
        QCOMPARE(soltado({QUrl::fromLocalFile(pasta.filePath("foto.png"))}), QString());
        QCOMPARE(soltado({csv, csv}), QString());
        QCOMPARE(soltado({QUrl("https://exemplo.com.br/lista.csv")}), QString());
        QCOMPARE(soltado({QUrl::fromLocalFile(pasta.path())}), QString());
        QMimeData texto;
        texto.setText("7891234567895;2");
        QCOMPARE(ArquivoListaSoltado(&texto), QString());
    }
};

QTEST_MAIN(TstImportaLista)
#include "tst_importalista.moc"
