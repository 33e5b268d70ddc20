// The photo cache against the distributor stand-in on loopback: what is asked for, what lands in
// the cache folder, and what the photo window is told, view after view.
#include "photos/CarregamentoFoto.h"
#include "common/Servicos.h"
#include "net/DefineServidor.h"
#include "photos/ArquivoFoto.h"
#include "photos/DicaFoto.h"
#include "tests/support/InteracaoRoteirizada.h"
#include "tools/distribuidor/Distribuidor.h"
#include "tools/distribuidor/FotosDistribuidor.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
void PrintTo(OrigemFoto o, std::ostream* os) {
    *os << (o == OrigemFoto::Cache ? "Cache" : o == OrigemFoto::Internet ? "Internet" : "Indisponivel");
}

namespace {

const QString CnpjDistribuidora = QStringLiteral("11222333000181");

// What the photo window was told, in order.
struct PainelGravado : PainelFoto {
    QStringList rotulos, carregadas;
    QString dica;
    void MostraRotulo(const QString& texto) override { rotulos << texto; }
    void DefineDica(const QString& d) override { dica = d; }
    void CarregaFoto(const QString& arquivo) override { carregadas << arquivo; }
};

QSize TamanhoImagem(const QString& arquivo) {
    return QImageReader(arquivo).size();
}

bool GravaComData(const QString& arquivo, const QDateTime& quando) {
    QFile f(arquivo);
    // Flushed first: the write would otherwise stamp the file again when it is closed.
    return f.open(QIODevice::WriteOnly) && f.write("foto antiga") > 0 && f.flush() &&
           f.setFileTime(quando, QFileDevice::FileModificationTime);
}

class CarregamentoFotoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        distribuidor.Estado().AlteraConfiguracao(
            [](ConfiguracaoDistribuidor& c) { c.cnpj = CnpjDistribuidora; });
        // 1234 has a photo; 77 has none in the catalogue.
        distribuidor.Estado().DefineTabela(QStringLiteral("ZUNA_PRODUTOS"),
                                           QStringLiteral(R"([{"COD":"1234","DTFOTO":"2024-03-05 10:20:00"},)"
                                                          R"({"COD":"77","DTFOTO":"0000-00-00 00:00:00"}])"));
        ASSERT_TRUE(distribuidor.Inicia());
        qputenv("ZUNA_SERVIDOR1", distribuidor.UrlBase().toUtf8());
        CarregaEnderecosServidores(ctx);
        qunsetenv("ZUNA_SERVIDOR1");
        ctx.DadosCli.CnpjWEB = CnpjDistribuidora;
        DefineServidor(ctx, 1);
        ctx.PathFotos = pasta.path() + QStringLiteral("/");
    }

    // One view of a product's photo, as the window runs it.
    OrigemFoto Ve(const QString& cod, const QDate& hoje, PainelGravado& painel) {
        return CarregaFotoProduto(ctx, painel, ArquivoFotoProduto(ctx.PathFotos, cod),
                                  DataFotoWeb(QDateTime(QDate(2024, 3, 5), QTime(10, 20))), hoje);
    }
    QStringList CaminhosPedidos() {
        QStringList caminhos;
        for (const RequisicaoRecebida& r : distribuidor.Requisicoes())
            caminhos << r.metodo + u' ' + r.caminho;
        distribuidor.LimpaRequisicoes();
        return caminhos;
    }

    QTemporaryDir pasta;
    Distribuidor distribuidor;
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
};

TEST_F(CarregamentoFotoTest, BaixaUmaVezPorDia) {
    const QString arquivo = ctx.PathFotos + QStringLiteral("1234.jpg");
    const QString pedido = QStringLiteral("GET /mobile/imagens/11222333000181/imgProdutos/1234.jpg");

    // First view today: one request, the picture cached and shown.
    PainelGravado primeira;
    EXPECT_EQ(Ve(QStringLiteral("1234"), QDate::currentDate(), primeira), OrigemFoto::Internet);
    EXPECT_EQ(CaminhosPedidos(), QStringList{pedido});
    EXPECT_EQ(primeira.rotulos, (QStringList{TextoVerificandoFoto, TextoBaixandoFoto}));
    EXPECT_EQ(primeira.carregadas, QStringList{arquivo});
    EXPECT_EQ(primeira.dica, QStringLiteral("Data Foto Web:05/03/2024 10:20:00"));
    EXPECT_EQ(TamanhoImagem(arquivo), TamanhoFotoGerada(1234));

    // Again on the day the file was written: the cache, no request.
    PainelGravado segunda;
    EXPECT_EQ(Ve(QStringLiteral("1234"), DataArquivo(arquivo).date(), segunda), OrigemFoto::Cache);
    EXPECT_EQ(CaminhosPedidos(), QStringList());
    EXPECT_EQ(segunda.rotulos, QStringList{TextoVerificandoFoto});
    EXPECT_EQ(segunda.carregadas, QStringList{arquivo});

    // Written yesterday at 23:59: fetched again today, the old file replaced.
    const QDate hoje = QDate::currentDate();
    ASSERT_TRUE(GravaComData(arquivo, QDateTime(hoje.addDays(-1), QTime(23, 59))));
    PainelGravado terceira;
    EXPECT_EQ(Ve(QStringLiteral("1234"), hoje, terceira), OrigemFoto::Internet);
    EXPECT_EQ(CaminhosPedidos(), QStringList{pedido});
    EXPECT_EQ(TamanhoImagem(arquivo), TamanhoFotoGerada(1234));
    EXPECT_TRUE(ui.Textos(QStringLiteral("ERRO")).isEmpty()) << ui.Historico().toStdString();
}

struct CasoIndisponivel {
    const char* nome;
    QString cod;
    QString cnpjPedido;  // the CNPJ in the photo address
    bool comCopiaAntiga; // a copy from an earlier day in the cache
    QStringList pedidos; // paths asked for
};

void PrintTo(const CasoIndisponivel& c, std::ostream* os) {
    *os << c.nome;
}

class FotoIndisponivelTest : public CarregamentoFotoTest,
                             public ::testing::WithParamInterface<CasoIndisponivel> {};

TEST_P(FotoIndisponivelTest, DizQueNaoHaImagemENaoDeixaArquivo) {
    const CasoIndisponivel& c = GetParam();
    ctx.DadosCli.CnpjWEB = c.cnpjPedido;
    DefineServidor(ctx, 1);
    const QString arquivo = ArquivoFotoProduto(ctx.PathFotos, c.cod);
    if (c.comCopiaAntiga) {
        ASSERT_TRUE(GravaComData(arquivo, QDateTime(QDate::currentDate().addDays(-3), QTime(9, 0))));
    }

    PainelGravado painel;
    EXPECT_EQ(Ve(c.cod, QDate::currentDate(), painel), OrigemFoto::Indisponivel);

    EXPECT_EQ(CaminhosPedidos(), c.pedidos);
    EXPECT_EQ(painel.rotulos.value(painel.rotulos.size() - 1), TextoFotoIndisponivel);
    EXPECT_TRUE(painel.carregadas.isEmpty());
    EXPECT_TRUE(QDir(ctx.PathFotos).isEmpty()) << "nothing is left in the cache";
    EXPECT_TRUE(ui.Textos(QStringLiteral("ERRO")).isEmpty()) << "no error box for a missing photo";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FotoIndisponivelTest,
    ::testing::Values(
        CasoIndisponivel{"ProdutoSemFoto",
                         QStringLiteral("77"),
                         CnpjDistribuidora,
                         true,
                         {QStringLiteral("GET /mobile/imagens/11222333000181/imgProdutos/77.jpg")}},
        CasoIndisponivel{"OutraDistribuidora",
                         QStringLiteral("1234"),
                         QStringLiteral("99888777000166"),
                         false,
                         {QStringLiteral("GET /mobile/imagens/99888777000166/imgProdutos/1234.jpg")}},
        // A code that is not a plain number never becomes a file name nor an address.
        CasoIndisponivel{"CodigoComCaminho", QStringLiteral("../1234"), CnpjDistribuidora, false, {}},
        CasoIndisponivel{"CodigoVazio", QString(), CnpjDistribuidora, false, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(DicaFotoTest, DataZeroETamanho) {
    EXPECT_EQ(DicaDataFoto(DataFotoWeb(QDateTime())), QStringLiteral("Data Foto Web:30/12/1899"));
    EXPECT_EQ(DicaDataFoto(DataFotoWeb(QDateTime())) + DicaTamanhoFoto(768, 1024),
              QStringLiteral("Data Foto Web:30/12/1899. H:768 W:1024"));
    // Past 700 wide or 800 high, not the window's 800 x 600.
    EXPECT_TRUE(FotoGrande(701, 100));
    EXPECT_TRUE(FotoGrande(100, 801));
    EXPECT_FALSE(FotoGrande(700, 800));
    EXPECT_FALSE(FotoGrande(640, 480));
}

} // namespace
