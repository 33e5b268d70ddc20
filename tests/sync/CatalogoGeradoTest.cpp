// Generated catalogues through the update, round after round, full and partial.
#include "db/RotinasBanco.h"
#include "sync/AtualizarProdutos.h"
#include "tests/sync/AmbienteSync.h"
#include "tools/catalogo/GeradorCatalogo.h"

#include <gtest/gtest.h>

namespace {

int Listados(TDM& dm) {
    return GetCampoSelect(dm, "SELECT COUNT(*) FROM PRODUTOS WHERE STATUS = 1", 0).AsInteger();
}

TEST(CatalogoGerado, RodadasCompletasEParciais) {
    AmbienteBanco a;
    a.ctx.DadosCli.UF = a.ctx.DadosParametros.UFEmpresa = "SC";
    OpcoesCatalogo o;
    o.Quantidade = 3000;
    o.Semente = 7;
    ServidorFixo servidor;
    ResumoCatalogo resumo;

    servidor.resposta = GeraCatalogo(o, &resumo);
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), false)) << qPrintable(a.ui.Historico());
    EXPECT_EQ(Codigos(a.dm).size(), resumo.Codigos.size() - resumo.NaoExportados);
    EXPECT_EQ(Listados(a.dm), Codigos(a.dm).size());
    EXPECT_GT(resumo.NaoExportados, 0);
    // Every code the generator writes is one the update accepts without a word.
    EXPECT_TRUE(a.ui.Textos("ERRO").isEmpty()) << qPrintable(a.ui.Historico());
    EXPECT_GT(GetCampoSelect(a.dm, "SELECT COUNT(*) FROM PRODUTOS WHERE VLRST > 0", 0).AsInteger(), 100);
    EXPECT_GT(GetCampoSelect(a.dm, "SELECT COUNT(*) FROM PRODUTOS WHERE NOME CONTAINING 'Ó'", 0).AsInteger(),
              10);

    // The next day's catalogue: some products gone, some changed today.
    o.Rodada = 1;
    ResumoCatalogo completo;
    servidor.resposta = GeraCatalogo(o, &completo);
    ASSERT_LT(completo.Codigos.size(), resumo.Codigos.size());
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), false));
    const QList<int> depoisDaCompleta = Codigos(a.dm);
    EXPECT_EQ(depoisDaCompleta.size(), completo.Codigos.size() - completo.NaoExportados);
    for (int cod : depoisDaCompleta)
        EXPECT_TRUE(completo.Codigos.contains(cod)) << cod;

    // What changed today is a part of the full catalogue; a partial update deletes nothing.
    o.AlteradosDesde = o.Hoje;
    ResumoCatalogo parcial;
    servidor.resposta = GeraCatalogo(o, &parcial);
    EXPECT_GT(parcial.Codigos.size(), 100);
    EXPECT_LT(parcial.Codigos.size(), completo.Codigos.size() / 5);
    for (int cod : parcial.Codigos)
        EXPECT_TRUE(completo.Codigos.contains(cod)) << cod;
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), true));
    const QList<int> depoisDaParcial = Codigos(a.dm);
    for (int cod : depoisDaCompleta)
        EXPECT_TRUE(depoisDaParcial.contains(cod)) << cod;
    // Changed products the distributor does not export come in unlisted.
    EXPECT_EQ(Listados(a.dm), depoisDaCompleta.size());

    // Nothing changed since tomorrow: an empty array, which the script answers as "-9".
    o.AlteradosDesde = o.Hoje.addDays(1);
    EXPECT_EQ(GeraCatalogo(o, &parcial), "[]");
    EXPECT_TRUE(parcial.Codigos.isEmpty());
}

// The demo catalogue searched as a buyer would: a part of an ingredient's name finds only that
// ingredient's products, and each brand belongs to one maker and one ingredient.
TEST(CatalogoGerado, NomesPrincipiosEFabricantesCombinam) {
    AmbienteBanco a;
    OpcoesCatalogo o;
    o.Quantidade = 3000;
    ServidorFixo servidor;
    servidor.resposta = GeraCatalogo(o);
    ASSERT_TRUE(AtualizarProdutos(a.dm, servidor.Busca(), false)) << qPrintable(a.ui.Historico());
    auto conta = [&a](const QString& sql) { return GetCampoSelect(a.dm, sql, 0).AsInteger(); };

    struct Busca {
        const char* texto;
        const char* principio;
    };
    for (const Busca& b : {Busca{"AMOX", "AMOXICILINA"}, Busca{"LOSART", "LOSARTANA POTÁSSICA"},
                           Busca{"DIPIRONA", "DIPIRONA SÓDICA"}}) {
        const QString onde = QStringLiteral("WHERE NOMECOMPLETO CONTAINING '%1'").arg(b.texto);
        EXPECT_GT(conta("SELECT COUNT(*) FROM PRODUTOS " + onde), 5) << b.texto;
        EXPECT_EQ(
            conta(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS %1 AND PRINCATIVO IS DISTINCT FROM '%2'")
                      .arg(onde, QString::fromUtf8(b.principio))),
            0)
            << b.texto;
        // Brands too: not only the generics named after the ingredient.
        EXPECT_GT(conta("SELECT COUNT(*) FROM PRODUTOS " + onde + " AND CODCATEGORIA <> 1"), 0) << b.texto;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM (SELECT SUBSTRING(NOME FROM 1 FOR POSITION(' ' IN NOME) - 1) "
                    "FROM PRODUTOS WHERE CODCATEGORIA IN (2, 3, 4) GROUP BY 1 "
                    "HAVING COUNT(DISTINCT FABRICANTE) > 1 OR COUNT(DISTINCT PRINCATIVO) > 1)"),
              0);
    // Toiletries and supplies have no ingredient; their lines have one maker each.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PRODUTOS WHERE CODCATEGORIA = 5 AND PRINCATIVO <> ''"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM (SELECT SUBSTRING(NOME FROM 1 FOR POSITION(' ' IN NOME) - 1) "
                    "FROM PRODUTOS WHERE CODCATEGORIA = 5 GROUP BY 1 HAVING COUNT(DISTINCT FABRICANTE) > 1)"),
              0);
}

} // namespace
