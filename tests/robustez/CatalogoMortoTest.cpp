// A full catalogue update killed at any moment leaves the whole previous catalogue or the whole
// new one, never a mix and never an empty table, and the quantities being typed stay.
#include "common/Win1252.h"
#include "sync/AtualizarProdutos.h"
#include "sync/BuscaDoServidor.h"
#include "tests/robustez/BancoReaberto.h"
#include "tests/robustez/PontosDeMorte.h"
#include "tests/robustez/roteiro/RoteiroRobustez.h"
#include "tools/catalogo/GeradorCatalogo.h"
#include "tools/distribuidor/Distribuidor.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int Pontos = 30;
constexpr int ProdutosDigitados = 12;

// Catalogue "1" and catalogue "2": different sizes, every price different.
QString Catalogo(int lista) {
    OpcoesCatalogo o;
    o.Quantidade = lista == 1 ? 3000 : 3300;
    o.Semente = 10 + lista;
    return DeWin1252(GeraCatalogo(o));
}

// Enough of the table to tell the two catalogues and any mix of them apart.
QString Assinatura(BancoReaberto& b) {
    return b
        .Linhas("SELECT COUNT(*), SUM(PRECOFINAL), SUM(VLRST), SUM(ESTOQUE), SUM(STATUS), MIN(COD), MAX(COD) "
                "FROM PRODUTOS")
        .value(0);
}

QStringList Quantidades(BancoReaberto& b) {
    return b.Linhas("SELECT COD, QNT FROM PRODUTOS WHERE QNT IS NOT NULL AND QNT <> 0 ORDER BY COD");
}

// The update commits in one transaction, so a kill leaves one catalogue or the other; a file the
// engine refuses on the next read ("internal Firebird consistency check") is damage to the
// engine's own pages, the fault this test was written to catch.
TEST(MorteNoMeio, AtualizacaoCompletaDoCatalogo) {
    const QString catalogo1 = Catalogo(1), catalogo2 = Catalogo(2);
    Distribuidor servidor;
    QString erro;
    ASSERT_TRUE(servidor.Inicia(&erro)) << qPrintable(erro);
    servidor.Estado().DefineFonteTabela("ZUNA_PRODUTOS", [&](const RequisicaoRecebida& r) {
        return std::optional<QString>(r.Campo("codlistapreco") == "2" ? catalogo2 : catalogo1);
    });

    // The folder every run starts from: catalogue 1 stored, quantities typed on products that
    // both catalogues keep.
    QTemporaryDir modelo;
    ASSERT_TRUE(CopiaBancoInstalado(modelo.path()));
    QString assinatura1, assinatura2;
    QStringList quantidades;
    {
        BancoReaberto b(modelo.path());
        ClienteCatalogo(b.ctx, servidor.UrlBase());
        const BuscaTabela busca = BuscaDoServidor(b.ctx);
        b.ctx.DadosCli.codListaPrecos = "2";
        ASSERT_TRUE(AtualizarProdutos(b.dm, busca, false)) << qPrintable(b.ui.Historico());
        assinatura2 = Assinatura(b);
        const QStringList codigos2 = b.Linhas("SELECT COD FROM PRODUTOS");
        b.ctx.DadosCli.codListaPrecos = "1";
        ASSERT_TRUE(AtualizarProdutos(b.dm, busca, false)) << qPrintable(b.ui.Historico());
        assinatura1 = Assinatura(b);
        int digitados = 0;
        for (const QString& cod : b.Linhas("SELECT COD FROM PRODUTOS ORDER BY COD"))
            if (codigos2.contains(cod) && cod.toInt() % 97 == 0 && digitados++ < ProdutosDigitados)
                b.Executa(
                    QStringLiteral("UPDATE PRODUTOS SET QNT = %1 WHERE COD = %2").arg(digitados).arg(cod));
        quantidades = Quantidades(b);
        EXPECT_EQ(Assinatura(b), assinatura1);
    }
    ASSERT_EQ(quantidades.size(), ProdutosDigitados);
    ASSERT_NE(assinatura1, assinatura2);

    const ConfereEstado confere = [&](const QString& pasta) {
        BancoReaberto b(pasta);
        if (!b.conectado) return QStringLiteral("sem banco");
        const QString assinatura = Assinatura(b);
        EXPECT_TRUE(assinatura == assinatura1 || assinatura == assinatura2)
            << "catalogue 1: " << qPrintable(assinatura1) << "\ncatalogue 2: " << qPrintable(assinatura2)
            << "\nfound:       " << qPrintable(assinatura);
        EXPECT_EQ(Quantidades(b), quantidades);
        return assinatura == assinatura1 ? QStringLiteral("catalogo1") : QStringLiteral("catalogo2");
    };
    MataEmVariosPontos("catalogo", modelo.path(), {servidor.UrlBase()}, Pontos, confere);
    MataEmCadaPasso("catalogo", modelo.path(), {servidor.UrlBase()}, 100, confere);
}

} // namespace
