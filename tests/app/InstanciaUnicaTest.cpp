/*
 * Checks that a second instance of the same edition cannot take the name and instead makes the
 * first one emit RestauracaoPedida. Another edition can take its own name, and a name is free
 * again once its holder is destroyed.
 */
#include "app/InstanciaUnica.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
TEST(InstanciaUnica, SegundaInstanciaDaMesmaEdicaoPedeRestauracaoAPrimeira) {
    QTemporaryDir pasta;
    InstanciaUnica primeira(QStringLiteral("ZUNA_KA"), pasta.path());
    ASSERT_TRUE(primeira.Assume());
    QSignalSpy pedidos(&primeira, &InstanciaUnica::RestauracaoPedida);

    InstanciaUnica segunda(QStringLiteral("ZUNA_KA"), pasta.path());
    EXPECT_FALSE(segunda.Assume());
    EXPECT_TRUE(segunda.PedeRestauracao());
    // The request arrives through the event loop, so the spy waits up to 5 s for it.
    EXPECT_TRUE(pedidos.wait(5000));
    EXPECT_EQ(pedidos.count(), 1);

    // Another edition is another program.
    InstanciaUnica outraEdicao(QStringLiteral("ZUNA_KG"), pasta.path());
    EXPECT_TRUE(outraEdicao.Assume());
}

TEST(InstanciaUnica, NomeLivreDepoisQueAPrimeiraTermina) {
    QTemporaryDir pasta;
    {
        InstanciaUnica primeira(QStringLiteral("ZUNA_KA"), pasta.path());
        ASSERT_TRUE(primeira.Assume());
    }
    InstanciaUnica nova(QStringLiteral("ZUNA_KA"), pasta.path());
    EXPECT_TRUE(nova.Assume());
    // Nobody else listens: asking for a restore finds no one.
    InstanciaUnica outra(QStringLiteral("ZUNA_KB"), pasta.path());
    EXPECT_FALSE(outra.PedeRestauracao());
}
} // namespace
