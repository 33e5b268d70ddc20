/*
 * Drives the crash tests' victim from outside. Each kill runs on a fresh copy of the model folder
 * in a temporary directory, started through ProcessoVitima, and after the kill the caller's check
 * reads the folder and names its state. MataEmVariosPontos kills by time, based on the first-round
 * length the victim reports. MataEmCadaPasso first runs one counting round in which the preloaded
 * library lists its calls, picks steps from that list, then reruns the victim with the library
 * told to kill before each chosen call. Both tally states in a map, stop at the first folder the
 * check rejects, and print KILLPOINTS and KILLSTATES lines.
 */
#include "tests/robustez/PontosDeMorte.h"
#include "tests/robustez/ProcessoVitima.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Kills with zero delay that come before the timed points, so the total in MataEmVariosPontos is 2
// + pontos.
constexpr int MortesAoFicarPronto = 2;

// Recursive copy, hidden entries included, stopping at the first entry that fails; false also when
// the target cannot be created.
bool CopiaPasta(const QString& de, const QString& para) {
    if (!QDir().mkpath(para)) return false;
    QDirIterator it(de, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        // The entry's path relative to `de`, re-rooted under `para`, so the tree keeps its shape.
        const QString destino = para + QLatin1Char('/') + QDir(de).relativeFilePath(origem);
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(destino) : QFile::copy(origem, destino);
        if (!ok) return false;
    }
    return true;
}

// After a kill: the folder checked and its state counted. false when the check failed, with the
// victim's own words added (one broken folder is enough to study).
bool Confere(const ConfereEstado& confere, const QString& pasta, const ProcessoVitima& vitima,
             std::map<QString, int>& estados) {
    try {
        // The state name the check returns is tallied, so repeated names just raise their count.
        ++estados[confere(pasta)];
    } catch (const std::exception& e) {
        // The engine refusing the file it left is the fault these tests are after.
        ADD_FAILURE() << "reading the folder again: " << e.what();
    }
    // HasFailure also sees assertions made inside `confere`, not only the catch above.
    if (!::testing::Test::HasFailure()) return true;
    ADD_FAILURE() << qPrintable(vitima.Relato());
    return false;
}

// "name=count name=count ..."
QString Contagens(const std::map<QString, int>& contagens) {
    // Ordered by the map's key order, e.g. {a:2, b:1} gives "a=2 b=1".
    QStringList r;
    for (const auto& [nome, n] : contagens)
        r << QStringLiteral("%1=%2").arg(nome).arg(n);
    return r.join(QLatin1Char(' '));
}

// The victim's environment with the preloaded library counting the calls on `pasta`.
QProcessEnvironment AmbientePontos(const QString& pasta) {
    QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
    a.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZUNA_PONTOS_ESCRITA));
    // Canonical path with a trailing slash. The library compares it as a prefix against names
    // resolved through /proc, so symlinks must already be resolved, and the slash keeps a sibling
    // like "programa2" from matching.
    a.insert(QStringLiteral("ZUNA_PONTOS_PASTA"), QFileInfo(pasta).canonicalFilePath() + u'/');
    // Under the sanitizers the preloaded library comes before their runtime in the list.
    a.insert(QStringLiteral("ASAN_OPTIONS"),
             a.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    return a;
}

// n is the call's number in the counted round as the library numbered it; arquivo is the file's
// base name only.
struct Chamada {
    long n = 0;
    QString tipo, arquivo;
};

// One round's calls on the folder, as the counting run lists them.
std::vector<Chamada> ChamadasDaRodada(const QString& modo, const QString& modelo, const QStringList& extras) {
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("programa"));
    const QString registro = raiz.filePath(QStringLiteral("chamadas.txt"));
    EXPECT_TRUE(CopiaPasta(modelo, pasta));
    QProcessEnvironment ambiente = AmbientePontos(pasta);
    ambiente.insert(QStringLiteral("ZUNA_PONTOS_REGISTRO"), registro);
    ProcessoVitima vitima;
    EXPECT_TRUE(vitima.Inicia(QStringList{modo, pasta} + extras, raiz.filePath(QStringLiteral("erros.txt")),
                              ambiente))
        << qPrintable(vitima.Relato());
    // No kill target is set here, so a crash is itself a failure; the victim is killed after one
    // round done past ready.
    EXPECT_FALSE(vitima.MorreSozinha(1, 120000)) << qPrintable(vitima.Relato());
    std::vector<Chamada> chamadas;
    QFile f(registro);
    // With no list the result is empty, which the caller's assertion reports.
    if (!f.open(QIODevice::ReadOnly)) return chamadas;
    bool completo = false;
    // "FIM" and the trailing empty line have fewer than three fields, so only call lines become
    // entries.
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha == "FIM") completo = true;
        // "<n> <call> <file>"; the file's name may hold blanks ("#123 (deleted)").
        const QList<QByteArray> partes = linha.split(' ');
        // The name is everything after the first two fields and their two blanks: "12 write #123
        // (deleted)" gives n 12, write, "#123 (deleted)".
        if (partes.size() >= 3)
            chamadas.push_back({partes[0].toLong(), QString::fromLatin1(partes[1]),
                                QString::fromLocal8Bit(linha.mid(partes[0].size() + partes[1].size() + 2))});
    }
    EXPECT_TRUE(completo) << "the counting run did not finish its round";
    return chamadas;
}

// Every call when they are few; otherwise every one that is no plain write (the syncs, renames
// and removals that order a save) and writes spread evenly over the round.
std::vector<long> PassosEscolhidos(const std::vector<Chamada>& chamadas, int maximo) {
    std::vector<long> passos;
    const int total = static_cast<int>(chamadas.size());
    for (const Chamada& c : chamadas)
        if (total <= maximo || (c.tipo != QLatin1String("write") && c.tipo != QLatin1String("pwrite")))
            passos.push_back(c.n);
    // Slots left for writes once every non-write call is kept; none when non-writes alone fill or
    // exceed the limit.
    const int restantes = maximo - static_cast<int>(passos.size());
    if (total > maximo && restantes > 0)
        for (int i = 0; i < restantes; ++i)
            passos.push_back(chamadas[static_cast<size_t>((2 * i + 1) * total / (2 * restantes))].n);
    std::sort(passos.begin(), passos.end());
    passos.erase(std::unique(passos.begin(), passos.end()), passos.end());
    return passos;
}

} // namespace

void MataEmCadaPasso(const QString& modo, const QString& modelo, const QStringList& extras, int maximoPassos,
                     const ConfereEstado& confere) {
    const std::vector<Chamada> chamadas = ChamadasDaRodada(modo, modelo, extras);
    ASSERT_FALSE(chamadas.empty()) << "no call on the folder was counted";
    const std::vector<long> passos = PassosEscolhidos(chamadas, maximoPassos);
    std::map<QString, int> estados, tipos;
    // Temporary files counted by their kind, not their random names.
    static const QRegularExpression temporario(QStringLiteral("#\\d+ \\(deleted\\)|\\.[A-Za-z0-9]{6}$"));
    for (const Chamada& c : chamadas)
        ++tipos[c.tipo + u':' + QString(c.arquivo).replace(temporario, QStringLiteral("*"))];
    int atingidos = 0;
    QStringList perdidos;
    // Each step gets its own copy and process, so one kill never sees another's leftovers.
    for (const long passo : passos) {
        QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("programa"));
        ASSERT_TRUE(CopiaPasta(modelo, pasta));
        QProcessEnvironment ambiente = AmbientePontos(pasta);
        ambiente.insert(QStringLiteral("ZUNA_PONTOS_MATA"), QString::number(passo));
        ProcessoVitima vitima;
        ASSERT_TRUE(vitima.Inicia(QStringList{modo, pasta} + extras,
                                  raiz.filePath(QStringLiteral("erros.txt")), ambiente))
            << qPrintable(vitima.Relato());
        // Every step came from `chamadas`, so a match always exists.
        const Chamada& c = *std::find_if(chamadas.begin(), chamadas.end(),
                                         [passo](const Chamada& ch) { return ch.n == passo; });
        SCOPED_TRACE(QStringLiteral("%1: killed before call %2 (%3 %4)")
                         .arg(modo)
                         .arg(passo)
                         .arg(c.tipo, c.arquivo)
                         .toStdString());
        // True means the library's SIGKILL landed. Otherwise the victim finished its round without
        // reaching that call number, so the step is recorded as missed.
        if (vitima.MorreSozinha(1, 120000))
            ++atingidos;
        else
            perdidos << QString::number(passo);
        // Stops at the first rejected folder; the report was already added by Confere.
        if (!Confere(confere, pasta, vitima, estados)) return;
    }
    std::printf("KILLPOINTS %s-passos %d steps %d/%d\n", qPrintable(modo), static_cast<int>(passos.size()),
                atingidos, static_cast<int>(passos.size()));
    std::printf("KILLSTATES %s-passos %s (calls in a round: %d: %s)\n", qPrintable(modo),
                qPrintable(Contagens(estados)), static_cast<int>(chamadas.size()),
                qPrintable(Contagens(tipos)));
    std::fflush(stdout);
    EXPECT_EQ(perdidos, QStringList()) << "steps never killed: the victim's round did not reach them";
}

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
        // A victim that ended before its delay yields no kill to check, so the test stops here.
        ASSERT_TRUE(vitima.MataApos(atraso)) << "the victim ended by itself\n" << qPrintable(vitima.Relato());
        ++mortes;
        // Each run reports its own round length; the longest goes in the summary.
        maiorRodada = std::max(maiorRodada, vitima.DuracaoRodadaMs());

        SCOPED_TRACE(QStringLiteral("%1: killed %2 ms after ready, %3 rounds done after the first")
                         .arg(modo)
                         .arg(atraso)
                         .arg(vitima.RodadasFeitas())
                         .toStdString());
        if (!Confere(confere, pasta, vitima, estados)) return;
    }
    std::printf("KILLPOINTS %s %d\n", qPrintable(modo), mortes);
    std::printf("KILLSTATES %s %s (longest first round %d ms)\n", qPrintable(modo),
                qPrintable(Contagens(estados)), maiorRodada);
    std::fflush(stdout);
}
