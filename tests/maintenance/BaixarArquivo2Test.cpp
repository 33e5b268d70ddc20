// The silent download against a real server on loopback: what lands on disk, what the main
// window's bar shows, and what the server was asked.
#include "maintenance/BaixarArquivo2.h"
#include "common/Contexto.h"
#include "tests/maintenance/PortaManutencao.h"
#include "tests/maintenance/support/ArquivosTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives empty bytes when the file is missing; it is read only in cases that expect a download.
QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CasoDownload {
    const char* nome;
    // With no publication, the server answers 404 for the path.
    std::optional<Publicacao> publicacao; // none: 404
    bool mostraErro;
    bool esperado;
    qint64 maximoBarra; // the largest maximum the bar was given; -1: whatever arrived before the cut
};

void PrintTo(const CasoDownload& c, std::ostream* os) {
    *os << c.nome;
}

class BaixarArquivo2Test : public ::testing::TestWithParam<CasoDownload> {
  protected:
    QTemporaryDir pasta;
    // The server starts as the fixture is built; each test first checks `Ativo`.
    ServidorArquivos servidor;
    PortaManutencao ui;
    Contexto ctx{ui};
};

TEST_P(BaixarArquivo2Test, GuardaSoOArquivoInteiro) {
    const CasoDownload& c = GetParam();
    ASSERT_TRUE(servidor.Ativo());
    if (c.publicacao) servidor.Publica(QStringLiteral("pasta/arquivo.bin"), *c.publicacao);
    const QString destino = pasta.filePath(QStringLiteral("arquivo.bin"));
    // An older copy is replaced, or gone when the download fails.
    ASSERT_TRUE(GravaArquivo(destino, "copia antiga"));
    // Neither the proxy settings nor the environment's proxy may carry a download.
    ctx.DadosProxy =
        TDadosProxy{true, 1, 0, QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("s")};
    // Both proxies point away from `servidor`. If either carried the download, the request count
    // checked below would not be 1.
    qputenv("http_proxy", "http://127.0.0.1:1/");

    const bool ok = BaixarArquivo2(ctx, servidor.Url(QStringLiteral("pasta/arquivo.bin")), destino,
                                   c.mostraErro, LimitesDownload::Foto);
    // Unset right after the call so no later test inherits it.
    qunsetenv("http_proxy");

    EXPECT_EQ(ok, c.esperado) << ui.Historico().toStdString();
    if (c.esperado)
        EXPECT_EQ(Le(destino), c.publicacao->bytes);
    else
        EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_EQ(ui.Textos("ERRO"),
              !c.esperado && c.mostraErro ? QStringList{TextoErroBaixarArquivo} : QStringList());
    // -1 skips the check. Only the cut case uses it, since the maximum there depends on what
    // arrived before the cut.
    if (c.maximoBarra >= 0) {
        EXPECT_EQ(ui.barraMaximoVisto, c.maximoBarra);
    }
    EXPECT_EQ(ui.barraPosicao, 0) << "the bar goes back to the start";

    // Exactly one request reaches the server, so a failure is not retried.
    ASSERT_EQ(servidor.Requisicoes(), 1);
    // These four headers must match exactly on every request, whether it succeeds or fails.
    EXPECT_EQ(servidor.UltimoCabecalho("User-Agent"),
              QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(servidor.UltimoCabecalho("Accept"),
              QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    EXPECT_EQ(servidor.UltimoCabecalho("Pragma"), QStringLiteral("no-cache"));
    EXPECT_EQ(servidor.UltimoCabecalho("Cache-Control"), QStringLiteral("no-cache"));
}

// 400000 bytes. With the length sent, the bar's maximum must reach exactly this size; without it,
// the maximum stays 0.
const QByteArray Grande = ConteudoTeste(400000);

INSTANTIATE_TEST_SUITE_P(
    Casos, BaixarArquivo2Test,
    ::testing::Values(CasoDownload{"ComTamanho", Publicacao{Grande}, true, true, Grande.size()},
                      CasoDownload{"SemTamanho", Publicacao{Grande, false}, true, true, 0},
                      CasoDownload{"Cortado", Publicacao{Grande, true, true}, true, false, -1},
                      CasoDownload{"Vazio", Publicacao{QByteArray()}, true, false, 0},
                      CasoDownload{"NaoEncontrado", std::nullopt, true, false, 0},
                      CasoDownload{"NaoEncontradoSemAviso", std::nullopt, false, false, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
