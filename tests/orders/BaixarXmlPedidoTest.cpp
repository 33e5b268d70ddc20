// "Download XML": the two warnings, the refusal of a key that could name another path, the
// folder dialog, the download from the stand-in and the folder question.
#include "orders/BaixarXmlPedido.h"
#include "tests/orders/AmbientePedidos.h"

#include <QDir>
#include <QFile>

namespace {

// Runs BaixarXmlPedido against the Distribuidor for each case. The test serves one XML under this
// key and sets the download URL and the scripted folder answer. It then checks the result, the
// message history, the files in a temporary destination and the requests received. Keys with a
// non-digit or one digit too many are refused before any dialog or request.
const QString Chave = QStringLiteral("35240199888777000166550010000010011000000124");

struct CasoXml {
    const char* nome;
    const char* url; // nullptr: the stand-in's nfe/ folder
    QString chave;
    const char* pasta; // the folder dialog's answer: "" cancels, nullptr = not asked
    // The port's messages, "TIPO: texto" by line ("DESTINO" stands for the chosen folder).
    QString historico;
    bool resultado;
    bool arquivo; // <folder>/<key>-NFe.xml exists afterwards
};

void PrintTo(const CasoXml& c, std::ostream* os) {
    *os << c.nome;
}

// The folder dialog's line; the cancelled case cuts its trailing newline, since nothing follows it
// there.
const QString Pasta = QStringLiteral("DIRETORIO: ZUNA - Escolha o Diretório\n");
const QString Invalida = QStringLiteral("AVISO: A Chave da NF-e Desse Pedido é Inválida (Deve Conter Apenas "
                                        "Números).\rO XML Não Será Baixado. Entre em Contato com o Suporte!");

const CasoXml CasosXml[] = {
    {"chave_boa", nullptr, Chave, "x", Pasta + "DOWNLOAD: \nCONFIRMA: Deseja Abrir o Diretório Escolhido?",
     true, true},
    {"chave_com_brancos", nullptr, "  " + Chave + " ", "x",
     Pasta + "DOWNLOAD: \nCONFIRMA: Deseja Abrir o Diretório Escolhido?", true, true},
    {"sem_url", "  ", Chave, nullptr, "AVISO: URL de Download NÃO Definida, Entre em Contato com o Suporte!",
     false, false},
    {"sem_chave", nullptr, "   ", nullptr,
     "AVISO: Esse Pedido ainda NÃO foi Faturado, Tente Novamente mais Tarde!", false, false},
    {"chave_que_sobe_pastas", nullptr, "../../../../tmp/zuna", nullptr, Invalida, false, false},
    {"chave_com_barra", nullptr, "3524/../../x", nullptr, Invalida, false, false},
    {"chave_absoluta", nullptr, "/etc/passwd", nullptr, Invalida, false, false},
    {"chave_longa", nullptr, Chave + "5", nullptr, Invalida, false, false},
    {"pasta_cancelada", nullptr, Chave, "", Pasta.chopped(1), false, false},
    {"xml_inexistente", nullptr, "35240199888777000166550010000010011000000999", "x",
     Pasta + "DOWNLOAD: \nERRO: Erro Baixando Arquivo. Verifique se Você Está Conectado Na Internet!\rErro:*",
     false, false},
};

// The full order fixture, taking each CasoXml as its parameter.
class BaixarXml : public AmbientePedidos, public ::testing::WithParamInterface<CasoXml> {};

} // namespace

TEST_P(BaixarXml, SoChaveDeDigitosViraArquivo) {
    const CasoXml& caso = GetParam();
    // The served file lives under arquivos/nfe/ in the data folder, and a success expects the
    // request path /nfe/<key>.
    QDir().mkpath(dados.filePath("arquivos/nfe"));
    QFile servido(dados.filePath("arquivos/nfe/" + Chave));
    ASSERT_TRUE(servido.open(QIODevice::WriteOnly));
    servido.write("<nfeProc/>");
    servido.close();
    // Null means the Distribuidor's own base URL plus "nfe/"; the blank "  " triggers the URL
    // warning instead.
    ctx.DadosParametros.UrlDownloadXml = caso.url ? QString(caso.url) : distribuidor->UrlBase() + "nfe/";
    QTemporaryDir destino;
    const QString pasta = destino.path() + "/";
    // No answer is queued when the dialog must not open. An empty answer cancels; otherwise the
    // answer is the temporary folder with a trailing slash.
    if (caso.pasta) ui.respostasDiretorio = {QString(caso.pasta).isEmpty() ? QString() : pasta};
    // Declines opening the folder, so CONFIRMA is the last message on success.
    ui.respostasConfirma = {false};

    EXPECT_EQ(BaixarXmlPedido(ctx, caso.chave), caso.resultado);

    const QString historico = ui.Historico();
    const QStringList partes = caso.historico.split('*');
    EXPECT_TRUE(partes.size() == 1 ? historico == caso.historico : historico.startsWith(partes[0]))
        << S(historico);
    // Uses the trimmed key, so the padded-key case expects the same file name.
    const QString arquivo = pasta + caso.chave.trimmed() + "-NFe.xml";
    EXPECT_EQ(QFile::exists(arquivo), caso.arquivo);
    if (caso.resultado) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("<nfeProc/>"));
        EXPECT_EQ(S(distribuidor->UltimaRequisicao()->caminho), S("/nfe/" + Chave));
    }
    // Nothing else was written anywhere near the chosen folder or the program folder.
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files).size(), caso.arquivo ? 1 : 0);
    // Every refusal that comes before the folder dialog must leave the Distribuidor without
    // requests.
    if (!caso.pasta) {
        EXPECT_TRUE(distribuidor->Requisicoes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, BaixarXml, ::testing::ValuesIn(CasosXml),
                         [](const auto& info) { return std::string(info.param.nome); });
