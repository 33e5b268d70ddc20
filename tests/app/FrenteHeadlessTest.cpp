// Runs the real program with --headless, as a support technician would, against the distributor
// stand-in on loopback and a fresh database.
#include "app/InstanciaUnica.h"
#include "db/RotinasBanco.h"
#include "tests/app/AmbienteInicio.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tools/catalogo/GeradorCatalogo.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// The exit code stays -1 unless the process result is assigned.
struct Resultado {
    int codigo = -1;
    QString saida, erros;
};

class FrenteHeadless : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(execucao.isValid());
        PreparaDistribuidor(distribuidor, demo);
        Liga();
    }

    void Liga() {
        QString erro;
        if (!distribuidor.Ligado()) {
            ASSERT_TRUE(distribuidor.Inicia(&erro)) << erro.toStdString();
        }
    }

    // Waits up to 120 s. If the program has not ended by then, the expectation fails, but the exit
    // code and whatever output was read are still returned.
    Resultado Executa(const QStringList& argumentos, bool comCliente = true,
                      const std::function<void(QProcessEnvironment&)>& ajusta = {}) {
        QProcess zuna;
        Prepara(zuna, comCliente, ajusta);
        zuna.start(QStringLiteral(ZUNA_EXECUTAVEL), argumentos);
        EXPECT_TRUE(zuna.waitForFinished(120000)) << zuna.errorString().toStdString();
        return {zuna.exitCode(), QString::fromUtf8(zuna.readAllStandardOutput()),
                QString::fromUtf8(zuna.readAllStandardError())};
    }

    void Prepara(QProcess& zuna, bool comCliente = true,
                 const std::function<void(QProcessEnvironment&)>& ajusta = {}) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("ZUNA_HOME", banco.Pasta());
        // The instance marker lives in the user's runtime folder; each test gets its own.
        ambiente.insert("XDG_RUNTIME_DIR", execucao.path());
        ambiente.insert("ZUNA_SERVIDOR1", distribuidor.UrlBase());
        ambiente.insert("ZUNA_SERVIDOR2", distribuidor.UrlBase());
        ambiente.insert("ZUNA_ESCALA_TEMPOS_REDE", "5");
        // Drops any of these variables inherited from the shell running the tests, so only what
        // this fixture sets reaches the program.
        for (const char* v :
             {"ZUNA_SENHAZIP", "ZUNA_BANCO", "ZUNA_FBCLIENT", "ZUNA_CODCLI", "ZUNA_CNPJ", "ZUNA_SENHA"})
            ambiente.remove(v);
        // With comCliente false, the program has to know the client from what an earlier run
        // stored.
        if (comCliente) {
            ambiente.insert("ZUNA_CODCLI", "4512");
            ambiente.insert("ZUNA_CNPJ", "12.345.678/0001-95");
            ambiente.insert("ZUNA_SENHA", "segredo");
        }
        // Runs last, so a test can remove or override anything set above.
        if (ajusta) ajusta(ambiente);
        zuna.setProcessEnvironment(ambiente);
    }

  public:
    // 300 products, the same count later used to regenerate the catalogue for comparison.
    const OpcoesDemo demo{.Produtos = 300};
    BancoTeste banco;
    QTemporaryDir execucao;
    Distribuidor distribuidor;
};

// On a first run the client comes from the environment. The run must end with 0 and one status
// line, print no "ERRO:", never print the password in any case, and write its configuration into
// the folder.
TEST_F(FrenteHeadless, PrimeiraExecucaoEntraComOsDadosDoAmbienteEGuardaAConfiguracao) {
    const Resultado r = Executa({"--headless"});

    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, "ESTADO: normal\n");
    EXPECT_FALSE(r.erros.contains("ERRO:")) << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains("segredo", Qt::CaseInsensitive)) << "a password was printed";
    EXPECT_TRUE(QFile::exists(banco.Pasta() + "Config.dat"));
    EXPECT_TRUE(QFile::exists(banco.Pasta() + "Files/Morvane.cfg"));
    EXPECT_TRUE(QDir(banco.Pasta() + "Files/Xmls").exists());

    // The next run knows the client without being told.
    const Resultado segunda = Executa({"--headless"}, false);
    EXPECT_EQ(segunda.codigo, 0) << segunda.erros.toStdString();
    EXPECT_EQ(segunda.saida, "ESTADO: normal\n");
}

// The engine's lock folder has a name anyone can guess when there is no runtime folder: another
// user who makes it first, as a file or as a folder open to all, neither stops the start nor gets
// the lock files.
TEST_F(FrenteHeadless, PastaDeTravasTomadaPorOutroNaoImpedeNemRecebeAsTravas) {
    QTemporaryDir temp;
    const QString fixa = temp.filePath(QStringLiteral("zuna-firebird-%1").arg(getuid()));
    // Without XDG_RUNTIME_DIR and FIREBIRD_LOCK, and with TMPDIR pointing at temp, the program
    // falls back to the lock folder name this test built in `fixa` from the uid.
    auto semPastaDeExecucao = [&](QProcessEnvironment& e) {
        e.remove("XDG_RUNTIME_DIR");
        e.remove("FIREBIRD_LOCK");
        e.insert("TMPDIR", temp.path());
    };
    {
        // An empty file takes the name before the program runs.
        QFile arquivo(fixa);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    const Resultado comArquivo = Executa({"--headless"}, true, semPastaDeExecucao);
    EXPECT_EQ(comArquivo.codigo, 0) << comArquivo.erros.toStdString();
    EXPECT_EQ(comArquivo.saida, "ESTADO: normal\n");

    QFile::remove(fixa);
    ASSERT_TRUE(QDir().mkdir(fixa));
    // 0x7777 sets every read, write and execute flag of Qt's permission set, for the owner, user,
    // group and others.
    ASSERT_TRUE(QFile::setPermissions(fixa, QFileDevice::Permissions(0x7777)));
    // No client variables here, because the first run already stored the client.
    const Resultado comPastaAberta = Executa({"--headless"}, false, semPastaDeExecucao);
    EXPECT_EQ(comPastaAberta.codigo, 0) << comPastaAberta.erros.toStdString();
    // An empty folder shows the program put its lock files somewhere else.
    EXPECT_TRUE(QDir(fixa).isEmpty()) << "lock files in a folder open to others";
}

// Stopped by a signal while it waits for the server: the run closes the database and ends with
// its own line and 128 + the signal; the next run finds the folder and the instance free.
TEST_F(FrenteHeadless, SinalDeEncerramentoFechaEDizPorque) {
    // The Falha on getStatus.php with Falha::Segura keeps the program waiting on that request
    // until LiberaRespostas is called.
    distribuidor.DefineFalha(Falha{"getStatus.php", std::nullopt, 200, Falha::Segura});
    QProcess zuna;
    Prepara(zuna);
    zuna.start(QStringLiteral(ZUNA_EXECUTAVEL), {"--headless"});
    ASSERT_TRUE(zuna.waitForStarted());
    // Once it waits for the status reply, the database is open.
    for (int i = 0; i < 200 && distribuidor.Requisicoes().empty(); ++i)
        QThread::msleep(25);
    ASSERT_FALSE(distribuidor.Requisicoes().empty());
    zuna.terminate(); // SIGTERM
    ASSERT_TRUE(zuna.waitForFinished(30000));
    const QString erros = QString::fromUtf8(zuna.readAllStandardError());
    // NormalExit means the program caught the signal and ended itself, so its exit code is 128 +
    // SIGTERM instead of a crash status.
    EXPECT_EQ(zuna.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zuna.exitCode(), 128 + SIGTERM) << erros.toStdString();
    EXPECT_EQ(QString::fromUtf8(zuna.readAllStandardOutput()), "ESTADO: interrompido SIGTERM\n");
    EXPECT_TRUE(erros.contains("ERRO: ZUNA Encerrado Pelo Sinal SIGTERM")) << erros.toStdString();

    // The held reply is released and the failure cleared before the next run, which proves that
    // the folder and the instance marker were freed.
    distribuidor.LiberaRespostas();
    distribuidor.LimpaFalhas();
    const Resultado depois = Executa({"--headless"});
    EXPECT_EQ(depois.codigo, 0) << depois.erros.toStdString();
    EXPECT_EQ(depois.saida, "ESTADO: normal\n");
}

// A login reply with escape sequences would rewrite the terminal the support person reads.
TEST_F(FrenteHeadless, TextoDoServidorNaoChegaAoTerminalComoControle) {
    // The login script's reply is replaced by text holding ESC bytes in front of a fake status
    // line.
    distribuidor.DefineFalha(Falha{"ZUNA_ValidaCliente.php", QByteArray("\x1b[2K\x1b[1AESTADO: normal")});
    const Resultado r = Executa({"--headless"});
    EXPECT_NE(r.codigo, 0);
    EXPECT_FALSE(r.erros.contains(QChar(0x1B))) << r.erros.toStdString();
    // The same text must reach the log with each ESC written out as the four characters \x1B.
    EXPECT_TRUE(r.erros.contains("\\x1B[2K\\x1B[1AESTADO: normal")) << r.erros.toStdString();
}

// Every failing step must end with its own code, a status line "ESTADO: bloqueado NN" and a DICA
// line carrying the same two-digit code.
TEST_F(FrenteHeadless, CadaPassoQueFalhaBloqueiaComSeuCodigo) {
    struct Caso {
        const char* nome;
        QStringList argumentos;
        std::function<void(FrenteHeadless&)> prepara;
        bool comCliente;
        int codigo;
    };
    // ATUALIZAR in either position gives 4, a stopped server 6, a removed database 7, and an
    // unknown or missing client 11. Lower-case "atualizar" is not the update request, so with no
    // client data it ends at 11.
    const Caso casos[] = {
        {"atualizacao", {"--headless", "ATUALIZAR"}, {}, true, 4},
        {"atualizacao depois do argumento", {"ATUALIZAR", "--headless"}, {}, true, 4},
        {"sem servidor", {"--headless"}, [](FrenteHeadless& t) { t.distribuidor.Desliga(); }, true, 6},
        {"sem banco", {"--headless"}, [](FrenteHeadless& t) { QFile::remove(t.banco.Arquivo()); }, true, 7},
        {"cliente desconhecido",
         {"--headless"},
         [](FrenteHeadless& t) {
             t.distribuidor.Estado().AlteraConfiguracao(
                 [](ConfiguracaoDistribuidor& c) { c.clientes.clear(); });
         },
         true,
         11},
        {"sem dados do cliente", {"--headless"}, {}, false, 11},
        {"atualizar minusculo nao eh atualizacao", {"--headless", "atualizar"}, {}, false, 11},
    };
    for (const Caso& caso : casos) {
        Liga();
        if (!QFile::exists(banco.Arquivo())) QFile::copy(QStringLiteral(ZUNA_BANCO_MODELO), banco.Arquivo());
        if (caso.prepara) caso.prepara(*this);
        const Resultado r = Executa(caso.argumentos, caso.comCliente);
        // Pads to two digits: 4 gives "04", 11 stays "11".
        const QString codigo = QStringLiteral("%1").arg(caso.codigo, 2, 10, QLatin1Char('0'));
        // Adds the case name and the program's stderr to any failure in this iteration.
        SCOPED_TRACE(std::string(caso.nome) + "\n" + r.erros.toStdString());
        EXPECT_EQ(r.codigo, caso.codigo);
        EXPECT_EQ(r.saida, "ESTADO: bloqueado " + codigo + "\n");
        EXPECT_TRUE(r.erros.contains("DICA: Sistema Bloqueado! CodErro=" + codigo));
    }
}

TEST_F(FrenteHeadless, InicioCompletoTrazOCatalogoParaOBancoEDepoisSoOQueMudou) {
    const Resultado r = Executa({"--headless"});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, "ESTADO: normal\n");
    EXPECT_TRUE(r.erros.contains("AVISO: Atualizando Dados Serv1... Aguarde!")) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains("DICA: Atualização Concluída!"));
    QStringList tabelas;
    // Collects the table and dtalteracao fields of each GetDadosKVMobile.php request. The first
    // run asks for four tables in this order, all from 2000-01-01.
    for (const RequisicaoRecebida& q : distribuidor.Requisicoes())
        if (q.Script() == "GetDadosKVMobile.php") tabelas << q.Campo("tabela") + " " + q.Campo("dtalteracao");
    EXPECT_EQ(tabelas, (QStringList{"MOB_CONFIG 2000-01-01", "ZUNA_CONFIG 2000-01-01",
                                    "MOB_CONDICOES_PAGAMENTO 2000-01-01", "ZUNA_PRODUTOS 2000-01-01"}));

    // Every product the distributor exports is in the database the program left behind.
    ResumoCatalogo resumo;
    OpcoesCatalogo catalogo;
    catalogo.Quantidade = demo.Produtos;
    // Generates the same catalogue again with the same quantity to learn which codes exist and how
    // many were not exported. The active products in the database must equal the first count minus
    // the second.
    GeraCatalogo(catalogo, &resumo);
    {
        // The block closes the connection before the next run opens the database.
        BancoDaPasta b(banco.Pasta());
        ASSERT_TRUE(b.conectado);
        EXPECT_EQ(
            GetCampoSelect(b.dm, "SELECT COUNT(*) FROM PRODUTOS WHERE STATUS = 1", Valor(-1)).AsInteger(),
            resumo.Codigos.size() - resumo.NaoExportados);
    }

    // Within four hours of that full update the next start asks only for what changed since.
    distribuidor.LimpaRequisicoes();
    const Resultado segunda = Executa({"--headless"}, false);
    EXPECT_EQ(segunda.codigo, 0) << segunda.erros.toStdString();
    // Only the last such request is checked: ZUNA_PRODUTOS since today's date.
    const auto produtos = distribuidor.UltimaRequisicao("GetDadosKVMobile.php");
    ASSERT_TRUE(produtos.has_value());
    EXPECT_EQ(produtos->Campo("tabela"), "ZUNA_PRODUTOS");
    EXPECT_EQ(produtos->Campo("dtalteracao"), QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(FrenteHeadless, ComOutraInstanciaAbertaAvisaESaiCom3SemTocarEmNada) {
    // Holds edition "ZUNA_KA" in the same runtime folder the program is given, so the program
    // finds the name taken.
    InstanciaUnica aberta(QStringLiteral("ZUNA_KA"), execucao.path());
    ASSERT_TRUE(aberta.Assume());

    const Resultado r = Executa({"--headless"});

    EXPECT_EQ(r.codigo, 3);
    EXPECT_TRUE(r.erros.contains("já está aberto")) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QString());
    EXPECT_EQ(QDir(banco.Pasta()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"DADOS.DAT"});
    EXPECT_TRUE(distribuidor.Requisicoes().empty());
}
// A purchase list imported after the start-up: one line per line not imported, the counts last,
// the quantities in the database; a file that cannot be read is an error with exit 1 and
// changes nothing.
TEST_F(FrenteHeadless, ImportaListaDeComprasDepoisDoInicio) {
    ASSERT_EQ(Executa({"--headless"}).codigo, 0);
    QStringList produtos;
    {
        BancoDaPasta b(banco.Pasta());
        ASSERT_TRUE(b.conectado);
        produtos =
            Linhas(b.dm, "SELECT FIRST 2 COD, CODBARRA FROM PRODUTOS WHERE STATUS = 1 AND PRECOFINAL > 0 "
                         "AND CHAR_LENGTH(CODBARRA) = 13 ORDER BY COD");
        ASSERT_EQ(produtos.size(), 2);
        // Product B starts with 1 in stock, so adding 3 from the list must give 4.
        ExecuteSQL(b.dm, "UPDATE PRODUTOS SET QNT = 1 WHERE COD = " + produtos[1].section('|', 0, 0),
                   b.ctx.MsgErroSQL);
    }
    const QString a = produtos[0].section('|', 0, 0), barrasA = produtos[0].section('|', 1);
    const QString b = produtos[1].section('|', 0, 0);
    QTemporaryDir pasta;
    const QString lista = pasta.filePath("sugestao.csv");
    {
        QFile f(lista);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("EAN;COD;QTD\n" + barrasA + ";;2\n;" + b + ";3\n7895550000999;;1\n" + barrasA.left(12) +
                 (barrasA.endsWith('0') ? "1" : "0") + ";;1\n;" + a + ";1,5\n")
                    .toUtf8());
    }

    const Resultado somar = Executa({"--headless", "--importar", lista}, false);
    EXPECT_EQ(somar.codigo, 0) << somar.erros.toStdString();
    EXPECT_EQ(somar.saida, "IMPORTACAO recusada 4 Produto Não Encontrado\n"
                           "IMPORTACAO recusada 5 Dígito Verificador do Código de Barras Inválido\n"
                           "IMPORTACAO recusada 6 Quantidade Não é um Inteiro Positivo\n"
                           "IMPORTACAO linhas=5 importadas=2 nao_encontradas=1 recusadas=2\n"
                           "ESTADO: normal\n");
    auto quantidades = [&] {
        BancoDaPasta banco2(banco.Pasta());
        return Linhas(banco2.dm, "SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0 ORDER BY COD");
    };
    // Without --substituir the quantities are added: A gets 2 and B gets 1 + 3 = 4.
    EXPECT_EQ(quantidades(), (QStringList{a + "|2", b + "|4"}));

    {
        QFile f(lista);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A one-line file with no header line.
        f.write((a + ";5\n").toUtf8());
    }
    const Resultado substituir = Executa({"--headless", "--importar", lista, "--substituir"}, false);
    EXPECT_EQ(substituir.codigo, 0) << substituir.erros.toStdString();
    EXPECT_EQ(substituir.saida,
              "IMPORTACAO linhas=1 importadas=1 nao_encontradas=0 recusadas=0\nESTADO: normal\n");
    // With --substituir, A becomes 5 and B no longer has a quantity above 0.
    EXPECT_EQ(quantidades(), QStringList{a + "|5"});

    const Resultado semArquivo =
        Executa({"--headless", "--importar", pasta.filePath("nao-existe.csv")}, false);
    // An unreadable file gives exit 1, no IMPORTACAO line and unchanged quantities.
    EXPECT_EQ(semArquivo.codigo, 1);
    EXPECT_TRUE(semArquivo.erros.contains("ERRO: Não Foi Possível Abrir o Arquivo nao-existe.csv"))
        << semArquivo.erros.toStdString();
    EXPECT_FALSE(semArquivo.saida.contains("IMPORTACAO"));
    EXPECT_EQ(quantidades(), QStringList{a + "|5"});

    // --substituir without --importar is rejected with exit 2 and an ERRO line.
    const Resultado semModo = Executa({"--headless", "--substituir"}, false);
    EXPECT_EQ(semModo.codigo, 2);
    EXPECT_TRUE(semModo.erros.startsWith("ERRO: ")) << semModo.erros.toStdString();
}

// A recorded order written as CSV and as PDF by number; an unknown number is an error.
TEST_F(FrenteHeadless, PedidoGravadoEmCsvEPdf) {
    ASSERT_EQ(Executa({"--headless"}).codigo, 0);
    QString cod;
    {
        BancoDaPasta b(banco.Pasta());
        cod = GetCampoSelect(b.dm, "SELECT FIRST 1 COD FROM PRODUTOS WHERE STATUS = 1 ORDER BY COD", 0)
                  .AsString();
        // Order 41 for client 4512, with one item: 2 × 10.00 = 20.00.
        for (const QString& sql :
             {QString(
                  "INSERT INTO PEDIDOS (COD_PED, CODCLI, NTERM_PED, DTHR_PED, TOTAL_PED, STATUS_PED, ST_PED) "
                  "VALUES (41, 4512, '1', '2026-03-05 10:00:00', 20.00, 3, 0)"),
              QString("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI, ST_PI) "
                      "VALUES (41, %1, 2, 10.00, 20.00, 0)")
                  .arg(cod)}) {
            QString erro;
            ExecuteSQL(b.dm, sql, erro);
            ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
    }
    QTemporaryDir pasta;
    const Resultado csv = Executa({"--headless", "--csv-pedido", "41", pasta.filePath("p.csv")}, false);
    EXPECT_EQ(csv.codigo, 0) << csv.erros.toStdString();
    QFile f(pasta.filePath("p.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n");
    // Lines are split on CRLF, and exactly three parts must come out.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[1].contains(";" + cod + ";")) << linhas[1].toStdString();
    // The quantity 2 and the money values are written with a decimal comma.
    EXPECT_TRUE(linhas[1].endsWith(";2;;10,00;;0,00;20,00")) << linhas[1].toStdString();

    // Removing the display variables means the PDF must be produced with no graphical session.
    auto semTela = [](QProcessEnvironment& e) {
        e.remove("QT_QPA_PLATFORM");
        e.remove("DISPLAY");
    };
    const Resultado pdf =
        Executa({"--headless", "--pdf-pedido", "41", pasta.filePath("p.pdf")}, false, semTela);
    EXPECT_EQ(pdf.codigo, 0) << pdf.erros.toStdString();
    QFile p(pasta.filePath("p.pdf"));
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF-".
    EXPECT_TRUE(p.read(5) == "%PDF-");

    // Order 42 was never inserted: the run must end with 1, report it, and leave no file.
    const Resultado nenhum = Executa({"--headless", "--csv-pedido", "42", pasta.filePath("n.csv")}, false);
    EXPECT_EQ(nenhum.codigo, 1);
    EXPECT_TRUE(nenhum.erros.contains("ERRO: Pedido 42 Não Encontrado.")) << nenhum.erros.toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath("n.csv")));
}
} // namespace
