// Opening the local database, as the start-up does, and what the user reads when it fails.
#include "db/StatusPedido.h"
#include "tests/common/ImprimeQt.h"
#include "tests/dbsupport/BancoTeste.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The constructor body runs after every member is built, so PathSistema is set after dm already
// exists. Clearing Banco and Biblioteca leaves ConectaBanco with no explicit database file or
// client library.
struct SemConexao {
    SemConexao() {
        ctx.PathSistema = banco.Pasta();
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
    }
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    BancoTeste banco;
    TDM dm{ctx};
};

} // namespace

TEST(ConectaBanco, AbreOArquivoDaPastaDoProgramaComATransacaoDeLeitura) {
    SemConexao s;
    // A library left in the program folder (an archive or a download can put one there) is never
    // loaded: the system's client is.
    QFile plantada(s.banco.Pasta() + "libfbclient.so");
    ASSERT_TRUE(plantada.open(QIODevice::WriteOnly));
    // The literal is split because "\x7fELF" would be read as one hex escape that swallows E and
    // F. The bytes start like an ELF file but cannot be loaded.
    plantada.write("\x7f"
                   "ELF not a library");
    plantada.close();
    // Historico is printed on failure to show what the scripted interaction recorded.
    ASSERT_TRUE(s.dm.ConectaBanco()) << qPrintable(s.ui.Historico());
    EXPECT_TRUE(s.dm.TransRead.Active());
    EXPECT_FALSE(s.dm.TransWrite.Active());
    EXPECT_EQ(s.dm.DBPadrao, &s.dm.DB);
    EXPECT_EQ(s.dm.TransPadrao, &s.dm.TransRead);
    // A second call reconnects.
    ASSERT_TRUE(s.dm.ConectaBanco());
    EXPECT_TRUE(s.dm.TransRead.Active());
    // Neither connection attempt showed any message.
    EXPECT_TRUE(s.ui.mensagens.empty()) << qPrintable(s.ui.Historico());
}

TEST(ConectaBanco, FalhasMostramACaixaDeErroEDevolvemFalso) {
    struct Caso {
        const char* nome;
        std::function<void(SemConexao&)> prepara;
        QString inicio;
        QString contem;
    } casos[] = {
        {"arquivo ausente", [](SemConexao& s) { QFile::remove(s.banco.Arquivo()); },
         "Arquivo da Base De Dados Não Encontrado.", ""},
        {"biblioteca ausente",
         [](SemConexao& s) { s.dm.Ajustes.Biblioteca = s.banco.Pasta() + "nao-existe/libfbclient.so"; },
         "Erro Ao Conectar Com Banco de Dados!Erro:", "nao-existe/libfbclient.so"},
        {"arquivo danificado",
         [](SemConexao& s) {
             QFile f(s.banco.Arquivo());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // 64 KiB of 'x' overwrites the database, so the file exists but cannot be opened as
             // one.
             f.write(QByteArray(64 * 1024, 'x'));
         },
         "Erro Ao Conectar Com Banco de Dados!Erro:", "DADOS.DAT"},
    };
    for (const Caso& c : casos) {
        SemConexao s;
        c.prepara(s);
        EXPECT_FALSE(s.dm.ConectaBanco()) << c.nome;
        // Each failure shows exactly one error box.
        ASSERT_EQ(s.ui.Textos("ERRO").size(), 1) << c.nome << qPrintable(s.ui.Historico());
        const QString texto = s.ui.Textos("ERRO")[0];
        EXPECT_TRUE(texto.startsWith(c.inicio)) << c.nome << ": " << qPrintable(texto);
        EXPECT_TRUE(texto.contains(c.contem)) << c.nome << ": " << qPrintable(texto);
        // An empty contem always passes contains(), so in that case the whole text must equal the
        // opening. The missing-file message has nothing after it.
        if (c.contem.isEmpty()) {
            EXPECT_EQ(texto, c.inicio);
        }
        // A failed attempt leaves neither a connection nor a read transaction open.
        EXPECT_FALSE(s.dm.DB.Connected()) << c.nome;
        EXPECT_FALSE(s.dm.TransRead.Active()) << c.nome;
    }
}

TEST(StatusPedido, TextoDaGradeDePedidos) {
    // A null status maps to empty text, and -1 to 3 map to the five labels that TextosStatusPedido
    // also holds.
    const std::pair<Valor, QString> casos[] = {
        {Valor(), ""},           {-1, "Cancelado"},
        {0, "Aguardando Envio"}, {1, "Aguardando Retorno"},
        {2, "Pedido Faturado"},  {3, "Pedido Não Atendido"},
    };
    for (const auto& [status, texto] : casos)
        EXPECT_EQ(TDM::QryPedSTATUS_PEDGetText(status), texto);
    EXPECT_EQ(TextosStatusPedido().size(), 5);
}
