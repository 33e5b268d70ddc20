// The road of an order through the program as it runs, offscreen: the window, its pages and its
// start-up as the entry builds them, a fresh database, the stand-in on loopback with its ERP.
// The first run asks for the client's data; the user searches by name and by bar code, types a
// quantity above the stock and one above the limit, is refused, corrects the limit, confirms
// through the questions and the order dialog; the order is recorded and uploaded, its return
// comes on a later "Atualizar" and shows on the "Pedidos" page, and its NF-e XML is saved to disk.
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/ExecucaoJanela.h"
#include "app/ui/PaginasPintadas.h"
#include "app/ui/TFrmPrinc.h"
#include "common/widgets/ComboBoxKey.h"
#include "config/ui/FrmConfig.h"
#include "db/RotinasBanco.h"
#include "ordering/ui/ModeloGradeProdutos.h"
#include "ordering/ui/TFrmDefineCPgto.h"
#include "orders/ui/ModeloGradePedido.h"
#include "tests/app/AmbienteInicio.h"
#include "tests/app/AmbienteTeste.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/ordering/AmbientePedido.h"
#include "tests/support/ControlesJanela.h"
#include "tests/support/InteracaoRoteirizada.h"
#include "tests/support/RespondeMensagens.h"
#include "tools/distribuidor/ErpDistribuidor.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

// The two products the order is made of, put into the demo catalogue.
struct ProdutoTeste {
    int cod = 0;
    const char* nome;
    const char* codBarra;
    int estoque;
    int qntMax;
};

// The demo catalogue with its first two exported products turned into these two (their codes
// are filled in).
QString CatalogoComProdutos(const QByteArray& demo, ProdutoTeste& primeiro, ProdutoTeste& segundo) {
    QJsonArray produtos = QJsonDocument::fromJson(demo).array();
    ProdutoTeste* livres[] = {&primeiro, &segundo};
    int usados = 0;
    for (QJsonValueRef v : produtos) {
        QJsonObject o = v.toObject();
        if (usados == 2 || o.value("EXPORTA_ZUNA").toString() != QLatin1String("S")) continue;
        ProdutoTeste& p = *livres[usados++];
        p.cod = o.value("COD").toString().toInt();
        o["NOME"] = p.nome;
        o["PRINCATIVO"] = "";
        o["PRODREF"] = "";
        o["CODBARRA"] = p.codBarra;
        o["ESTOQUE"] = QString::number(p.estoque);
        o["ESTOQUE_MIN_ZUNA"] = "1";
        o["QNTMAX"] = QString::number(p.qntMax);
        v = o;
    }
    return QString::fromUtf8(QJsonDocument(produtos).toJson(QJsonDocument::Compact));
}

QString Reais(Currency v) {
    return QStringLiteral("R$ ") +
           QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.ToDouble(), 'f', 2);
}

// The text of a member of a zip archive, read by Info-ZIP's unzip.
QString Descompacta(const QByteArray& zip, const QString& membro) {
    QTemporaryDir dir;
    QFile f(dir.filePath("a.zip"));
    if (!f.open(QIODevice::WriteOnly) || f.write(zip) != zip.size()) return {};
    f.close();
    QProcess unzip;
    unzip.start("unzip", {"-p", f.fileName(), membro});
    unzip.waitForFinished();
    return QString::fromLatin1(unzip.readAllStandardOutput());
}

// A person's click on a radio button: on its indicator.
void ClicaOpcao(QRadioButton* rb) {
    QStyleOptionButton opcao;
    opcao.initFrom(rb);
    const QRect indicador = rb->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opcao, rb);
    QTest::mouseClick(rb, Qt::LeftButton, {}, indicador.center());
}

void ClicaAba(QTabWidget* paginas, int indice) {
    QTabBar* abas = paginas->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(indice).center());
}

void ClicaCelula(QTableView* grade, const QModelIndex& indice) {
    grade->scrollTo(indice);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(indice).center());
}

// Back in the window after a dialog: without a window manager nothing gives it the keys again.
bool VoltaParaJanela(QWidget& janela) {
    janela.activateWindow();
    return QTest::qWaitForWindowActive(&janela);
}

// Keys to whatever has the focus, as they are typed (the grid, then its quantity editor).
void Digita(const QString& teclas) {
    for (QChar t : teclas)
        QTest::keyClick(QApplication::focusWidget(), t.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A program folder with a fresh database, the stand-in with the test client, a small catalogue
// and its ERP, and the program pointed at them as its settings would.
struct Ambiente {
    Ambiente() {
        servidorOk = servidor.Inicia();
        const OpcoesDemo demo{.Produtos = 60};
        PreparaDistribuidor(servidor, demo);
        for (const auto& [tabela, json] : TabelasDemo(demo))
            if (tabela == QLatin1String("ZUNA_PRODUTOS"))
                servidor.Estado().DefineTabela(tabela, CatalogoComProdutos(json, poucoEstoque, comLimite));
        // A minimum order the two products reach.
        servidor.Estado().DefineTabela(
            "ZUNA_CONFIG",
            R"([{"CODIGO":"1","VAL_MIN_PED":"20.00","VAL_MIN_PCLA":"10.00","VAL_MIN_COMPL":"0",)"
            R"("FRASE_ATEND":"","PODE_SEM_ESTOQUE":"0","IGNORAR_LISTAPRCLI":"0","CODLISTAPR":"1"}])");
        servidor1 = std::make_unique<VariavelAmbiente>("ZUNA_SERVIDOR1", servidor.UrlBase());
        servidor2 = std::make_unique<VariavelAmbiente>("ZUNA_SERVIDOR2", servidor.UrlBase());
    }

    Valor Campo(const QString& sql) { return GetCampoSelect(programa.DM(), sql, Valor()); }

    ProdutoTeste poucoEstoque{0, "ZIMBRALGIN 500MG CX 20", "7891234500017", 5, 0};
    ProdutoTeste comLimite{0, "QUELVOXAN GOTAS 20ML", "7891234500024", 50, 10};
    BancoTeste banco;
    QTemporaryDir configuracoes;
    VariavelAmbiente home{"ZUNA_HOME", banco.Pasta()};
    VariavelAmbiente xdg{"XDG_CONFIG_HOME", configuracoes.path()};
    VariavelAmbiente escala{"ZUNA_ESCALA_TEMPOS_REDE", QStringLiteral("10")};
    QTemporaryDir dadosServidor; // where the ERP leaves the invoices' XML to be downloaded
    Distribuidor servidor{Distribuidor::Opcoes{.pastaDados = dadosServidor.path()}};
    bool servidorOk = false;
    // A short wait between an upload and its return: the order is seen waiting first.
    ErpDistribuidor erp{servidor, OpcoesErp{.atrasoMs = 50}};
    std::unique_ptr<VariavelAmbiente> servidor1, servidor2;
    ProgramaJanela programa;
};

// The program built as the entry builds it, on the test's database; its first start: the client's
// data typed into the dialog it opens, then the start-up to its end.
void PrimeiraExecucao(ProgramaJanela& p, RespondeMensagens& respostas, Ambiente& a) {
    p.Monta();
    p.DM().Ajustes.Banco.clear();
    p.DM().Ajustes.Biblioteca.clear();
    respostas.Quando<TFrmConfig>([](TFrmConfig& frm) {
        auto* cod = frm.findChild<QLineEdit*>("EdtCodCli");
        cod->selectAll();
        QTest::keyClicks(cod, "4512");
        auto* cnpj = frm.findChild<QLineEdit*>("EdtCnpj");
        cnpj->setFocus();
        cnpj->setCursorPosition(0);
        QTest::keyClicks(cnpj, "12345678000195");
        QTest::keyClicks(frm.findChild<QLineEdit*>("EdtSenha"), "segredo");
        QTest::mouseClick(frm.findChild<QPushButton*>("Btn1"), Qt::LeftButton);
    });
    QSignalSpy iniciado(&p.Janela(), &TFrmPrinc::SequenciaInicialConcluida);
    p.Inicia({}, a.banco.Pasta());
    QTRY_COMPARE_WITH_TIMEOUT(iniciado.count(), 1, 20000);
}

} // namespace

class TstPedidoPontaAPonta : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void pedidoDaPesquisaAoXmlDaNota() {
        Ambiente a;
        QVERIFY(a.servidorOk);
        RespondeMensagens respostas;
        ProgramaJanela& p = a.programa;
        // Start-up: the first run asks for the client's data.
        PrimeiraExecucao(p, respostas, a);
        TFrmPrinc& janela = p.Janela();
        ControlesJanela c{janela};
        TDM& dm = p.DM();
        // The start-up brings the window to the front, keys on the grid.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QCOMPARE(QApplication::focusWidget(), c.GridProd);
        QCOMPARE(respostas.Pendentes(), 0);
        QVERIFY2(!p.Ctx().SistemaBloqueado, qPrintable(respostas.textos.join('\n')));
        QCOMPARE(c.StatusBar1->Texto(1), QStringLiteral("4512"));
        QVERIFY(QFile::exists(a.banco.Pasta() + "Config.dat"));
        ModeloGradeProdutos& grade = *qobject_cast<ModeloGradeProdutos*>(c.GridProd->model());

        // By name, through the search field; Enter goes to the quantity; 9 of a stock of 5.
        ClicaOpcao(c.RBTodos);
        QVERIFY(c.RBTodos->isChecked());
        QTest::keyClicks(c.EDTNome, "zimbral");
        QCOMPARE(grade.rowCount(), 1);
        QCOMPARE(grade.index(0, 0).data().toInt(), a.poucoEstoque.cod);
        QTest::keyClick(c.EDTNome, Qt::Key_Return);
        Digita("9");
        // By bar code: 15 where at most 10 may be ordered.
        c.EDTNome->setFocus();
        QTest::keyClick(c.EDTNome, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.EDTNome, a.comLimite.codBarra);
        QCOMPARE(grade.rowCount(), 1);
        QCOMPARE(grade.index(0, 0).data().toInt(), a.comLimite.cod);
        QTest::keyClick(c.EDTNome, Qt::Key_Return);
        Digita("15");
        QStringList digitados{QStringLiteral("%1|9").arg(a.poucoEstoque.cod),
                              QStringLiteral("%1|15").arg(a.comLimite.cod)};
        digitados.sort();
        QCOMPARE(Linhas(dm, "SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0 ORDER BY CAST(COD AS VARCHAR(20))"),
                 digitados);
        QCOMPARE(c.LbQntItens->text(), QStringLiteral("Qnt Itens:02"));

        // The limit refuses the order; the grid shows the order being typed.
        respostas.Clica("OK");
        QTest::mouseClick(c.BtnConfirmaPed, Qt::LeftButton);
        QCOMPARE(
            respostas.textos,
            QStringList{"Atenção:\nAlguns Itens Adicionados no Pedido Ultrapassam o Limite de Quantidade. "
                        "Verifique."});
        QVERIFY(c.RbPedido->isChecked());
        QCOMPARE(grade.rowCount(), 2);
        QCOMPARE(a.Campo("SELECT COUNT(*) FROM PEDIDOS").AsInteger(), 0);

        // 10 is the limit itself; confirmed, the quantity above the stock is cut to it.
        QVERIFY(VoltaParaJanela(janela));
        int linha = 0;
        while (linha < grade.rowCount() && grade.index(linha, 0).data().toInt() != a.comLimite.cod)
            ++linha;
        ClicaCelula(c.GridProd, grade.index(linha, ColunaQuantidade));
        Digita("10");
        const Currency precoA =
            a.Campo(QStringLiteral("SELECT PRECOFINAL FROM PRODUTOS WHERE COD = %1").arg(a.poucoEstoque.cod))
                .AsCurrency();
        const Currency precoB =
            a.Campo(QStringLiteral("SELECT PRECOFINAL FROM PRODUTOS WHERE COD = %1").arg(a.comLimite.cod))
                .AsCurrency();
        const Currency antes = precoA * 9 + precoB * 10, total = precoA * 5 + precoB * 10;
        respostas.textos.clear();
        respostas.Clica("Sim").Clica("Sim");
        respostas.Quando<TFrmDefineCPgto>([](TFrmDefineCPgto& dlg) {
            QCOMPARE(dlg.findChild<QLineEdit*>("EdtTipo")->text(), QStringLiteral("Normal"));
            auto* cb = dlg.findChild<TComboBoxKey*>("CbCPgto");
            QTest::keyClick(cb, Qt::Key_Down);
            QCOMPARE(cb->currentText(), QStringLiteral("28 DIAS"));
            QTest::keyClicks(dlg.findChild<QLineEdit*>("EdtObs"), "ligar  antes  da  entrega");
            QTest::mouseClick(dlg.findChild<QPushButton*>("Btn1"), Qt::LeftButton);
        });
        respostas.Clica("OK");
        QTest::mouseClick(c.BtnConfirmaPed, Qt::LeftButton);
        QCOMPARE(
            respostas.textos,
            (QStringList{"Atenção:\nAlguns Itens Adicionados, Possuem uma Quantidade Pedida\nMaior Do que o "
                         "Estoque Disponível.\nO Pedido Será Atendido Parcialmente.\nDeseja Confirmar o "
                         "Pedido Mesmo Assim?",
                         "Atenção.\nHouve uma Alteração no Preço de Um ou Mais Itens do Seu Pedido.\n\n"
                         "Total de Prod. Anterior....: " +
                             Reais(antes) + "\n\nTotal de Prod. Atualizados: " + Reais(total) +
                             "\n\nDeseja Confirmar Esse Pedido?",
                         "1 Pedido(s) Enviado(s) Com Sucesso!"}));
        QCOMPARE(respostas.Pendentes(), 0);
        QCOMPARE(respostas.semResposta, QStringList());

        // Recorded, sent, and the grid back on every product with nothing typed.
        const int pedido = a.Campo("SELECT MAX(COD_PED) FROM PEDIDOS").AsInteger();
        const QString id = a.Campo("SELECT IDPEDIDOWEB_PED FROM PEDIDOS").AsString();
        QCOMPARE(id.size(), 16);
        QCOMPARE(id.right(6), QStringLiteral("%1").arg(pedido, 6, 10, QChar('0')));
        QCOMPARE(Linhas(dm, "SELECT CODCLI, STATUS_PED, CODPGTO_PED, CONDPGTO_PED, OBS_PED, "
                            "CAST(TOTAL_PED AS VARCHAR(20)) FROM PEDIDOS"),
                 QStringList{"4512|1|2|28 DIAS|Ligar Antes da Entrega|" + total.ToText(2)});
        QCOMPARE(Linhas(dm, "SELECT CODPROD_PI, CAST(QNT_PI AS VARCHAR(20)), CAST(PRECO_PI AS VARCHAR(20)) "
                            "FROM PEDITENS ORDER BY QNT_PI"),
                 (QStringList{QStringLiteral("%1|5.00|%2").arg(a.poucoEstoque.cod).arg(precoA.ToText(2)),
                              QStringLiteral("%1|10.00|%2").arg(a.comLimite.cod).arg(precoB.ToText(2))}));
        QCOMPARE(a.Campo("SELECT COUNT(*) FROM PRODUTOS WHERE QNT <> 0").AsInteger(), 0);
        QVERIFY(c.RBTodos->isChecked());
        QCOMPARE(c.LbQntItens->text(), QStringLiteral("Qnt Itens:00"));

        // What the distributor got: the items, then the header, each a zip of its text file.
        const std::vector<ArquivoRecebido> recebidos = a.servidor.Estado().Recebidos();
        QCOMPARE(recebidos.size(), size_t(2));
        QCOMPARE(recebidos[0].tabela, QStringLiteral("MOB_PEDIDO_ITENS"));
        QCOMPARE(recebidos[1].tabela, QStringLiteral("MOB_PEDIDOS"));
        QCOMPARE(recebidos[0].nomeArquivo, "PEDI_" + id + ".ZIP");
        QCOMPARE(recebidos[1].nomeArquivo, "PED_" + id + ".ZIP");
        const QStringList cabecalho = Descompacta(recebidos[1].bytes, "PED_" + id + ".TXT").split('|');
        QCOMPARE(cabecalho.size(), 36);
        QCOMPARE((QStringList{cabecalho[0], cabecalho[2], cabecalho[3], cabecalho[16], cabecalho[26]}),
                 (QStringList{id, "4512", "2", total.ToText(2), "Ligar Antes da Entrega"}));
        QStringList itens;
        for (const QString& l :
             Descompacta(recebidos[0].bytes, "PEDI_" + id + ".TXT").split("\r\n", Qt::SkipEmptyParts)) {
            const QStringList f = l.split('|');
            itens << f[0] + " " + f[1] + " " + f[3];
        }
        itens.sort();
        QStringList esperados{id + QStringLiteral(" %1 5.00").arg(a.poucoEstoque.cod),
                              id + QStringLiteral(" %1 10.00").arg(a.comLimite.cod)};
        esperados.sort();
        QCOMPARE(itens, esperados);
        QVERIFY(a.erp.Rejeitados().isEmpty());

        // The "Pedidos" page: waiting for its return.
        QVERIFY(VoltaParaJanela(janela));
        ClicaAba(c.pag1, 1);
        ModeloGradePedido& pedidos = *qobject_cast<ModeloGradePedido*>(c.DBGrid3->model());
        QCOMPARE(pedidos.rowCount(), 1);
        QCOMPARE(pedidos.index(0, 6).data().toString(), QStringLiteral("Aguardando Retorno"));
        QVERIFY(!c.BtnDownloadXml->isEnabled());

        // "Atualizar" until the ERP has invoiced it; the invoiced orders, listed by the user.
        c.CbFiltroPedidos->setFocus();
        QTest::keyClick(c.CbFiltroPedidos, Qt::Key_Down);
        QCOMPARE(c.CbFiltroPedidos->currentText(), QStringLiteral("Pedido Faturado"));
        QCOMPARE(pedidos.rowCount(), 0);
        // The page in view lists again after "Atualizar": no change of page or filter is needed.
        const auto faturado = [&] {
            QTest::mouseClick(c.BtnAtualiza, Qt::LeftButton);
            return pedidos.rowCount() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(faturado(), 15000);
        QCOMPARE(respostas.semResposta, QStringList());
        const std::optional<RetornoErp> retorno = a.erp.Retorno(id);
        QVERIFY(retorno);
        QCOMPARE(retorno->chave.size(), 44);
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        QCOMPARE((QStringList{pedidos.index(0, 0).data().toString(), pedidos.index(0, 3).data().toString(),
                              pedidos.index(0, 6).data().toString(), pedidos.index(0, 7).data().toString()}),
                 (QStringList{QString::number(pedido), br.toString(retorno->totalAtendido.ToDouble(), 'f', 2),
                              "Pedido Faturado", QString::number(retorno->numeroNota)}));
        QCOMPARE(a.Campo("SELECT CHAVENFE_PED FROM PEDIDOS").AsString().trimmed(), retorno->chave);
        QCOMPARE(Linhas(dm, "SELECT CODPROD_PI, CAST(QNTAT_PI AS VARCHAR(20)) FROM PEDITENS ORDER BY QNT_PI"),
                 (QStringList{QStringLiteral("%1|5.00").arg(a.poucoEstoque.cod),
                              QStringLiteral("%1|10.00").arg(a.comLimite.cod)}));

        // "Download XML" into a folder of the user's choice; no, the folder need not open.
        QVERIFY(c.BtnDownloadXml->isEnabled());
        QTemporaryDir destino;
        respostas.textos.clear();
        respostas.Quando<QFileDialog>([&destino](QFileDialog& dlg) {
            dlg.setDirectory(destino.path());
            static_cast<QDialog&>(dlg).accept();
        });
        respostas.Clica("Não");
        QTest::mouseClick(c.BtnDownloadXml, Qt::LeftButton);
        QCOMPARE(respostas.textos, QStringList{"Deseja Abrir o Diretório Escolhido?"});
        QFile baixado(destino.filePath(retorno->chave + "-NFe.xml"));
        QFile publicado(a.dadosServidor.filePath("arquivos/nfe/" + retorno->chave));
        QVERIFY(baixado.open(QIODevice::ReadOnly));
        QVERIFY(publicado.open(QIODevice::ReadOnly));
        const QByteArray xml = baixado.readAll();
        QCOMPARE(xml, publicado.readAll());
        QVERIFY(xml.contains(retorno->chave.toLatin1()));
        QCOMPARE(a.servidor.UltimaRequisicao()->caminho, QUrl(a.erp.EnderecoXml()).path() + retorno->chave);
    }

    // A logout, a shutdown or "kill" while a quantity is still in the grid's editor: the program
    // closes as "Sair" does, and the quantity is there when the folder is opened again.
    void sinalDeEncerramentoGuardaAQuantidadeDigitada() {
        Ambiente a;
        QVERIFY(a.servidorOk);
        RespondeMensagens respostas;
        ProgramaJanela& p = a.programa;
        PrimeiraExecucao(p, respostas, a);
        TFrmPrinc& janela = p.Janela();
        ControlesJanela c{janela};
        QVERIFY(QTest::qWaitForWindowActive(&janela));

        ClicaOpcao(c.RBTodos);
        QTest::keyClicks(c.EDTNome, "zimbral");
        QTest::keyClick(c.EDTNome, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), '7'); // typed, not yet confirmed
        QCOMPARE(a.Campo("SELECT COUNT(*) FROM PRODUTOS WHERE QNT > 0").AsInteger(), 0);

        QVERIFY(std::raise(SIGTERM) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!janela.isVisible(), 5000);

        InteracaoRoteirizada semJanela;
        Contexto outro{semJanela};
        outro.PathSistema = a.banco.Pasta();
        TDM reaberto(outro);
        reaberto.Ajustes.Banco.clear();
        reaberto.Ajustes.Biblioteca.clear();
        QVERIFY(reaberto.ConectaBanco());
        QCOMPARE(Linhas(reaberto, "SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0"),
                 QStringList{QStringLiteral("%1|7").arg(a.poucoEstoque.cod)});
    }
};

QTEST_MAIN(TstPedidoPontaAPonta)
#include "tst_pedido_ponta_a_ponta.moc"
