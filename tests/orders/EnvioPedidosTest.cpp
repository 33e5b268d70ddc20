// Order upload against the stand-in and a fresh database: the two files byte for byte as the
// distributor receives them (opened with Info-ZIP), the web order id, the order of the posts,
// the status moves, the messages, and no transfer file left behind.
#include "orders/EnviarPedidos.h"
#include "tests/orders/AmbientePedidos.h"

#include <QFile>
#include <QProcess>

namespace {

QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Info-ZIP's view of a received archive: its member names and the first member's bytes.
struct ZipRecebido {
    QStringList membros;
    QByteArray conteudo;
    QString detalhes; // zipinfo -v
};

QByteArray Roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << S(programa) << " " << S(argumentos.join(' ')) << ": "
                      << p.readAllStandardError().data();
        return {};
    }
    return p.readAllStandardOutput();
}

ZipRecebido AbreZip(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("recebido.zip");
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ZipRecebido z;
    z.membros = QString::fromLatin1(Roda("unzip", {"-Z1", arquivo})).split('\n', Qt::SkipEmptyParts);
    if (!z.membros.isEmpty()) z.conteudo = Roda("unzip", {"-p", arquivo, z.membros.front()});
    z.detalhes = QString::fromLatin1(Roda("zipinfo", {"-v", arquivo}));
    return z;
}

struct CasoEnvio {
    const char* nome;
    int codPed;
    const char* idServidor; // nullptr: the stand-in's own sequence
    int terminal;
    std::map<QString, QString> colunas;
    const char* idWeb;
};

void PrintTo(const CasoEnvio& c, std::ostream* os) {
    *os << c.nome;
}

const CasoEnvio CasosEnvio[] = {
    {"st_nulo",
     1,
     nullptr,
     5,
     {{"DTHR_PED", "'2024-03-05 14:07:09'"}, {"ST_PED", "NULL"}, {"OBS_PED", "'Entregar cedo'"}},
     "E000000001000001"},
    {"obs_especial",
     2,
     nullptr,
     3,
     {{"DTHR_PED", "'2024-12-31 23:59:59'"},
      {"ST_PED", "2.34"},
      {"OBS_PED", "'Ligar \"antes\" | portão' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'fundos ç Nº 5'"}},
     "E000000001000002"},
    {"cod7_terminal123",
     7,
     "ABCDEFGHI",
     123,
     {{"DTHR_PED", "'2025-01-02 03:04:05'"},
      {"TOTAL_PED", "1234.50"},
      {"ST_PED", "10.00"},
      {"OBS_PED", "NULL"}},
     "EABCDEFGHI000007"},
};

class EnvioPedidos : public AmbientePedidos, public ::testing::WithParamInterface<CasoEnvio> {};

} // namespace

TEST_P(EnvioPedidos, ArquivosComoODistribuidorRecebe) {
    const CasoEnvio& caso = GetParam();
    ctx.DadosCli.NTerminal = caso.terminal;
    if (caso.idServidor)
        distribuidor->DefineFalha({"GetNewID.php", QByteArray(caso.idServidor), 200, 0, {}, 1});
    InserePedido(caso.codPed, caso.colunas);
    InsereItem(caso.codPed, 101, "2", "10.13", "1.50");
    InsereItem(caso.codPed, 102, "1", "5.00", "NULL");

    const QDateTime antes = QDateTime::currentDateTime().addMSecs(-1000);
    EXPECT_TRUE(EnviarPedidos(ctx, dm));
    const QDateTime depois = QDateTime::currentDateTime();

    const QString id = caso.idWeb;
    EXPECT_EQ(S(Coluna("IDPEDIDOWEB_PED", "PEDIDOS WHERE COD_PED = " + QString::number(caso.codPed))), S(id));
    EXPECT_EQ(S(Coluna("STATUS_PED", "PEDIDOS WHERE COD_PED = " + QString::number(caso.codPed))), "1");
    EXPECT_EQ(S(ui.Textos("AVISO").join('#')), "1 Pedido(s) Enviado(s) Com Sucesso!") << S(ui.Historico());
    EXPECT_TRUE(ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
    EXPECT_TRUE(ArquivosTransferencia().isEmpty()) << S(ArquivosTransferencia().join(' '));

    // Items first, then the header; each archive holds its one TXT under its bare name.
    const auto posts = Recebidas("SetDadosKVMobile.php");
    ASSERT_EQ(posts.size(), 2u);
    const struct {
        const char* tabela;
        QString nome;
    } esperados[] = {{"MOB_PEDIDO_ITENS", "PEDI_" + id}, {"MOB_PEDIDOS", "PED_" + id}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(esperados[i].tabela);
        const RequisicaoRecebida& r = posts[i];
        EXPECT_EQ(S(r.Campo("tabela")), esperados[i].tabela);
        EXPECT_EQ(S(r.Campo("nomearquivo")), S(esperados[i].nome));
        EXPECT_EQ(S(r.Campo("exptotal")), "0");
        const ParteRecebida* parte = r.Arquivo("arquivo");
        ASSERT_TRUE(parte);
        EXPECT_EQ(S(parte->nomeArquivo), S(esperados[i].nome + ".ZIP"));
        const ZipRecebido zip = AbreZip(parte->conteudo);
        EXPECT_EQ(S(zip.membros.join(' ')), S(esperados[i].nome + ".TXT"));
        EXPECT_TRUE(zip.detalhes.contains("compression method:                             deflated"))
            << S(zip.detalhes);
        EXPECT_TRUE(zip.detalhes.contains("file security status:                           not encrypted"))
            << S(zip.detalhes);

        QByteArray esperado =
            LeArquivo(QString(ARQUIVOS_ESPERADOS "/") + caso.nome + (i == 0 ? ".PEDI.TXT" : ".PED.TXT"));
        ASSERT_FALSE(esperado.isEmpty());
        const qsizetype marca = esperado.indexOf("@AGORA@");
        if (marca >= 0) {
            // The moment of writing, "YYYY-MM-DD HH:MM:SS", lies within the run.
            const QByteArray agora = zip.conteudo.mid(marca, 19);
            const QDateTime escrito =
                QDateTime::fromString(QString::fromLatin1(agora), "yyyy-MM-dd HH:mm:ss");
            EXPECT_TRUE(escrito >= antes.addSecs(-1) && escrito <= depois) << agora.data();
            esperado.replace("@AGORA@", agora);
        }
        EXPECT_EQ(zip.conteudo.toHex(' ').toStdString(), esperado.toHex(' ').toStdString())
            << "received:\n"
            << zip.conteudo.data() << "\nexpected:\n"
            << esperado.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, EnvioPedidos, ::testing::ValuesIn(CasosEnvio),
                         [](const auto& info) { return std::string(info.param.nome); });

using EnvioPedidosFalhas = AmbientePedidos;

// An id that is not exactly nine letters or digits is no id: the order keeps an empty id, is not
// sent, and one error box names the orders left without one. A good id later sends them.
TEST_F(EnvioPedidosFalhas, IdRecusadoDeixaOPedidoParaDepois) {
    InserePedido(1);
    InsereItem(1, 101, "2", "10.13", "1.50");
    InserePedido(2);
    InsereItem(2, 102, "1", "5.00", "NULL");
    for (const char* id : {"ABCDEFGH", "ABCDEFGHIJ", "ABC/../XY", "ABCDEFGH\xC7", ""}) {
        SCOPED_TRACE(id);
        ui.mensagens.clear();
        distribuidor->LimpaRequisicoes();
        distribuidor->DefineFalha({"GetNewID.php", QByteArray(id), 200, 0, {}, 2});
        EXPECT_TRUE(EnviarPedidos(ctx, dm));
        EXPECT_EQ(
            S(Coluna("COUNT(*)", "PEDIDOS WHERE STATUS_PED = 0 AND COALESCE(IDPEDIDOWEB_PED, '') = ''")),
            "2");
        EXPECT_TRUE(Recebidas("SetDadosKVMobile.php").empty());
        EXPECT_EQ(S(ui.Textos("ERRO").join('#')),
                  "Erro Buscando ID de Pedidos!\rVerifique Sua Conexão Com a Internet e Tente Novamente.\r"
                  "ERRO:Erro ao Buscar o Código dos Pedidos. (1,2)")
            << S(ui.Historico());
        EXPECT_TRUE(ui.Textos("AVISO").isEmpty()) << S(ui.Historico());
        distribuidor->LimpaFalhas();
    }
    ui.mensagens.clear();
    EXPECT_TRUE(EnviarPedidos(ctx, dm));
    EXPECT_EQ(S(Coluna("LIST(IDPEDIDOWEB_PED || '=' || STATUS_PED, ' ')",
                       "(SELECT * FROM PEDIDOS ORDER BY COD_PED)")),
              "E000000001000001=1 E000000002000002=1");
    EXPECT_EQ(S(ui.Textos("AVISO").join('#')), "2 Pedido(s) Enviado(s) Com Sucesso!");
}

// An order without items is neither posted nor counted; it keeps its id and stays at 0.
TEST_F(EnvioPedidosFalhas, PedidoSemItensFicaParado) {
    InserePedido(3);
    InserePedido(4);
    InsereItem(4, 101, "2", "10.13", "1.50");
    // Items of a product the catalogue dropped are not listed: that order has none either.
    InserePedido(5);
    InsereItem(5, 999, "1", "1.00", "NULL", false);
    EXPECT_TRUE(EnviarPedidos(ctx, dm));
    EXPECT_EQ(S(Coluna("LIST(COD_PED || '=' || STATUS_PED || ':' || CHAR_LENGTH(IDPEDIDOWEB_PED), ' ')",
                       "(SELECT * FROM PEDIDOS ORDER BY COD_PED)")),
              "3=0:16 4=1:16 5=0:16");
    EXPECT_EQ(Recebidas("SetDadosKVMobile.php").size(), 2u);
    EXPECT_EQ(S(ui.Historico()).find("ERRO"), std::string::npos) << S(ui.Historico());
    EXPECT_EQ(S(ui.Textos("AVISO").join('#')), "1 Pedido(s) Enviado(s) Com Sucesso!");
    EXPECT_TRUE(ArquivosTransferencia().isEmpty());
}

// The items are accepted, the header is refused on every attempt: the order stays at 0 and the
// next run posts both again, under the same id and file names.
TEST_F(EnvioPedidosFalhas, CabecalhoRecusadoReenviaOsDois) {
    InserePedido(1);
    InsereItem(1, 101, "2", "10.13", "1.50");
    distribuidor->DefineFalha({"SetDadosKVMobile.php", QByteArray("6 - ok"), 200, 0, {}, 1});
    distribuidor->DefineFalha({"SetDadosKVMobile.php", QByteArray("5"), 200, 0, {}, -1});
    EXPECT_TRUE(EnviarPedidos(ctx, dm));
    EXPECT_EQ(S(Coluna("STATUS_PED", "PEDIDOS WHERE COD_PED = 1")), "0");
    EXPECT_EQ(S(ui.Textos("AVISO").join('#')),
              "Atenção:\rOcorreu Algum Erro ao Tentar Transmitir 1 PEDIDO(S) Para O Servidor.\r"
              "Tente Reenviá-los Novamente após Alguns Minutos, Clicando em \"Atualizar\".\r"
              "Caso O Problema Prossiga, Entre em Contato Com Nosso Suporte.\r");
    const auto primeira = Recebidas("SetDadosKVMobile.php");
    ASSERT_FALSE(primeira.empty());
    EXPECT_EQ(S(primeira.front().Campo("tabela")), "MOB_PEDIDO_ITENS");
    EXPECT_EQ(S(primeira.back().Campo("tabela")), "MOB_PEDIDOS");
    EXPECT_TRUE(ArquivosTransferencia().isEmpty());

    distribuidor->LimpaFalhas();
    distribuidor->LimpaRequisicoes();
    ui.mensagens.clear();
    EXPECT_TRUE(EnviarPedidos(ctx, dm));
    EXPECT_EQ(S(Coluna("STATUS_PED || IDPEDIDOWEB_PED", "PEDIDOS WHERE COD_PED = 1")), "1E000000001000001");
    QStringList tabelas;
    for (const auto& r : Recebidas("SetDadosKVMobile.php"))
        tabelas << r.Campo("tabela") + ":" + r.Campo("nomearquivo");
    EXPECT_EQ(S(tabelas.join(' ')),
              "MOB_PEDIDO_ITENS:PEDI_E000000001000001 MOB_PEDIDOS:PED_E000000001000001");
    EXPECT_TRUE(Recebidas("GetNewID.php").empty());
}

// Nothing waiting: no request beyond the id query, no file, no message.
TEST_F(EnvioPedidosFalhas, NadaAEnviar) {
    InserePedido(1, {{"STATUS_PED", "1"}, {"IDPEDIDOWEB_PED", "'E000000001000001'"}});
    InserePedido(2, {{"STATUS_PED", "-1"}});
    EXPECT_TRUE(EnviarPedidos(ctx, dm));
    EXPECT_TRUE(distribuidor->Requisicoes().empty());
    EXPECT_TRUE(ui.Textos("AVISO").isEmpty() && ui.Textos("ERRO").isEmpty()) << S(ui.Historico());
}
