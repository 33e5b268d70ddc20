#include "tests/robustez/PontosDeMorte.h"
#include "tests/robustez/ProcessoVitima.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr int MortesAoFicarPronto = 2;

bool CopiaPasta(const QString& de, const QString& para) {
    if (!QDir().mkpath(para)) return false;
    QDirIterator it(de, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        const QString destino = para + QLatin1Char('/') + QDir(de).relativeFilePath(origem);
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(destino) : QFile::copy(origem, destino);
        if (!ok) return false;
    }
    return true;
}

} // namespace

void MataEmVariosPontos(const QString& modo, const QString& modelo, const QStringList& extras, int pontos,
                        const ConfereEstado& confere) {
    std::map<QString, int> estados;
    int mortes = 0, maiorRodada = 0;
    for (int i = 0; i < MortesAoFicarPronto + pontos; ++i) {
        QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("programa"));
        ASSERT_TRUE(CopiaPasta(modelo, pasta));

        ProcessoVitima vitima;
        ASSERT_TRUE(
            vitima.Inicia(QStringList{modo, pasta} + extras, raiz.filePath(QStringLiteral("erros.txt"))))
            << qPrintable(vitima.Relato());
        // Evenly over one round, each point in the middle of its slice.
        const int atraso = i < MortesAoFicarPronto ? 0
                                                   : (2 * (i - MortesAoFicarPronto) + 1) *
                                                         vitima.DuracaoRodadaMs() / (2 * pontos);
        ASSERT_TRUE(vitima.MataApos(atraso)) << "the victim ended by itself\n" << qPrintable(vitima.Relato());
        ++mortes;
        maiorRodada = std::max(maiorRodada, vitima.DuracaoRodadaMs());

        SCOPED_TRACE(QStringLiteral("%1: killed %2 ms after ready, %3 rounds done after the first")
                         .arg(modo)
                         .arg(atraso)
                         .arg(vitima.RodadasFeitas())
                         .toStdString());
        try {
            ++estados[confere(pasta)];
        } catch (const std::exception& e) {
            // The engine refusing the file it left is the fault this test is after.
            ADD_FAILURE() << "reading the folder again: " << e.what();
        }
        if (::testing::Test::HasFailure()) {
            // One broken folder is enough to study; the victim's own words go with it.
            ADD_FAILURE() << qPrintable(vitima.Relato());
            return;
        }
    }
    std::printf("KILLPOINTS %s %d\n", qPrintable(modo), mortes);
    QStringList resumo;
    for (const auto& [estado, n] : estados)
        resumo << QStringLiteral("%1=%2").arg(estado).arg(n);
    std::printf("KILLSTATES %s %s (longest first round %d ms)\n", qPrintable(modo),
                qPrintable(resumo.join(QLatin1Char(' '))), maiorRodada);
    std::fflush(stdout);
}
