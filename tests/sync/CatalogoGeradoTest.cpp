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

} // namespace
