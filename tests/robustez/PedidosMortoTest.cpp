// Orders recorded one after the other, killed at any moment: every order has its header and all
// its items with matching totals, no item lacks its header, and the typed quantities are cleared
// only together with a recorded order.
#include "common/Currency.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/robustez/BancoReaberto.h"
#include "tests/robustez/PontosDeMorte.h"
#include "tests/robustez/roteiro/RoteiroRobustez.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int Pontos = 30;

QStringList Esperadas(const std::vector<std::pair<int, int>>& quantidades, size_t quantas) {
    QStringList r;
    for (size_t i = 0; i < quantas && i < quantidades.size(); ++i)
        r << QStringLiteral("%1|%2").arg(quantidades[i].first).arg(quantidades[i].second);
    return r;
}

// Checks every recorded order against the round its observation names; returns how many.
int ConfereGravados(BancoReaberto& b) {
    EXPECT_EQ(b.Inteiro("SELECT COUNT(*) FROM PEDITENS I WHERE NOT EXISTS "
                        "(SELECT 1 FROM PEDIDOS WHERE COD_PED = I.CODPED_PI)"),
              0)
        << "items without their order";
    // Each item as the product was priced; each header with the sums of its items.
    EXPECT_EQ(b.Inteiro("SELECT COUNT(*) FROM PEDITENS I JOIN PRODUTOS P ON P.COD = I.CODPROD_PI "
                        "WHERE I.PRECO_PI IS DISTINCT FROM P.PRECOFINAL OR I.SUBTOTAL_PI IS DISTINCT FROM "
                        "I.QNT_PI * P.PRECOFINAL OR I.ST_PI IS DISTINCT FROM I.QNT_PI * P.VLRST"),
              0);
    EXPECT_EQ(
        b.Inteiro("SELECT COUNT(*) FROM PEDIDOS D WHERE STATUS_PED <> 0 OR CODCLI <> 4321 OR TOTAL_PED <= 0 "
                  "OR TOTAL_PED IS DISTINCT FROM (SELECT SUM(SUBTOTAL_PI) FROM PEDITENS WHERE CODPED_PI = "
                  "D.COD_PED) OR ST_PED IS DISTINCT FROM (SELECT SUM(ST_PI) FROM PEDITENS WHERE CODPED_PI "
                  "= D.COD_PED)"),
        0);
    const QStringList pedidos = b.Linhas("SELECT COD_PED, OBS_PED FROM PEDIDOS ORDER BY COD_PED");
    // The rounds in order, none lost and none twice (numbers drawn by a killed round are skipped).
    for (int rodada = 0; rodada < pedidos.size(); ++rodada) {
        const QStringList pedido = pedidos[rodada].split('|');
        EXPECT_EQ(RodadaDaObservacao(pedido.value(1)), rodada) << qPrintable(pedidos.join('\n'));
        const auto quantidades = QuantidadesDaRodada(rodada);
        EXPECT_EQ(b.Linhas("SELECT CODPROD_PI, QNT_PI FROM PEDITENS WHERE CODPED_PI = " + pedido.value(0) +
                           " ORDER BY CODPROD_PI"),
                  Esperadas(quantidades, quantidades.size()))
            << "order " << qPrintable(pedido.value(0));
    }
    return int(pedidos.size());
}

TEST(MorteNoMeio, PedidosGravadosUmAposOOutro) {
    QTemporaryDir modelo;
    ASSERT_TRUE(CopiaBancoInstalado(modelo.path()));
    {
        BancoReaberto b(modelo.path());
        for (const ProdutoRoteiro& p : ProdutosPedido())
            GravaProduto(b.dm, {{"COD", p.cod},
                                {"NOME", QStringLiteral("PRODUTO %1").arg(p.cod)},
                                {"PRECOFINAL", Currency::FromText(QString::fromLatin1(p.preco))},
                                {"VLRST", Currency::FromText(QString::fromLatin1(p.st))}});
    }

    const ConfereEstado confere = [](const QString& pasta) {
        BancoReaberto b(pasta);
        if (!b.conectado) return QStringLiteral("sem banco");
        EXPECT_EQ(b.Inteiro("SELECT COUNT(*) FROM PRODUTOS"), int(ProdutosPedido().size()));
        const int gravados = ConfereGravados(b);
        EXPECT_GE(gravados, 1) << "the first round's order, recorded before the victim was ready";
        // The next round's quantities as typed so far, in the order they are typed: none, some or
        // all of them; never those of a recorded order.
        const auto proximas = QuantidadesDaRodada(gravados);
        const QStringList digitadas =
            b.Linhas("SELECT COD, QNT FROM PRODUTOS WHERE QNT IS NOT NULL AND QNT <> 0 ORDER BY COD");
        EXPECT_EQ(digitadas, Esperadas(proximas, size_t(digitadas.size())));
        if (digitadas.isEmpty()) return QStringLiteral("gravado");
        return digitadas.size() < qsizetype(proximas.size()) ? QStringLiteral("digitando")
                                                             : QStringLiteral("digitado");
    };
    MataEmVariosPontos("pedidos", modelo.path(), {}, Pontos, confere);
    MataEmCadaPasso("pedidos", modelo.path(), {}, 100, confere);
}

} // namespace
