// The demonstration's everyday start at 100,000 products, as scripts/run-demo runs it: the
// stand-in as its own program on loopback with the generated catalogue, the program folder
// already set up by a first run (login and full catalogue, not timed). Each timed run is the
// headless front's start-up (validation, settings, partial catalogue update, order returns) up
// to "Atualização Concluída!", where the product list opens: the window paints its first rows
// right after (the headless front then reads every row to count them; that is printed apart).
#include "bench/MedidasBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

[[noreturn]] void Falha(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

QByteArray Executa(const QString& programa, const QStringList& argumentos,
                   const QProcessEnvironment& amb = {}) {
    QProcess p;
    if (!amb.isEmpty()) p.setProcessEnvironment(amb);
    p.start(programa, argumentos);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Falha(programa + QStringLiteral(" falhou: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    return p.readAllStandardOutput();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = 100000;
    QTemporaryDir demo;
    const QString programa = demo.filePath(QStringLiteral("programa"));
    const QString dados = demo.filePath(QStringLiteral("distribuidor"));
    QDir().mkpath(programa);
    Executa(QStringLiteral(ZUNA_CRIABANCO),
            {programa + QStringLiteral("/DADOS.DAT"), QStringLiteral("--sem-escrita-forcada")});
    const QString credenciais = QString::fromUtf8(Executa(
        QStringLiteral(ZUNA_DADOS_DEMO),
        {QStringLiteral("--dados"), dados, QStringLiteral("--produtos"), QString::number(quantidade)}));
    auto credencial = [&credenciais](const char* nome) {
        const QRegularExpression re(QStringLiteral("^%1=(.*)$").arg(QLatin1String(nome)),
                                    QRegularExpression::MultilineOption);
        return re.match(credenciais).captured(1).trimmed();
    };

    QProcess distribuidor;
    distribuidor.start(QStringLiteral(ZUNA_DISTRIBUIDOR), {QStringLiteral("--dados"), dados});
    QString url;
    while (url.isEmpty()) {
        if (!distribuidor.waitForReadyRead(30000)) Falha(QStringLiteral("o servidor substituto não iniciou"));
        const QRegularExpression re(QStringLiteral("zuna-distribuidor: (http:\\S+)"));
        url = re.match(QString::fromUtf8(distribuidor.readAllStandardOutput())).captured(1);
    }

    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("ZUNA_HOME"), programa);
    amb.insert(QStringLiteral("ZUNA_SERVIDOR1"), url);
    amb.insert(QStringLiteral("ZUNA_SERVIDOR2"), url);
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcessEnvironment primeira = amb;
    primeira.insert(QStringLiteral("ZUNA_CODCLI"), credencial("CODCLI"));
    primeira.insert(QStringLiteral("ZUNA_CNPJ"), credencial("CNPJ"));
    primeira.insert(QStringLiteral("ZUNA_SENHA"), credencial("SENHA"));
    Executa(QStringLiteral(ZUNA_PROGRAMA), {QStringLiteral("--headless")}, primeira);

    double pior = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess zuna;
        zuna.setProcessEnvironment(amb);
        zuna.start(QStringLiteral(ZUNA_PROGRAMA), {QStringLiteral("--headless")});
        QByteArray saida;
        double lista = 0;
        for (;;) {
            const bool terminou = zuna.waitForFinished(20);
            saida += zuna.readAllStandardError();
            if (lista == 0 && saida.contains(QStringLiteral("DICA: Atualização Concluída!").toUtf8()))
                lista = t.nsecsElapsed() / 1e9;
            if (terminou) break;
        }
        if (lista == 0 || zuna.exitCode() != 0) Falha(QString::fromUtf8(saida));
        std::printf("# run %d: list opens at %.2f s, headless front done at %.2f s\n", i + 1, lista,
                    t.nsecsElapsed() / 1e9);
        pior = std::max(pior, lista);
    }
    distribuidor.terminate();
    distribuidor.waitForFinished(10000);
    Relata("demo_start_100k_to_list", pior, "s", "<=", 2.5);
    return 0;
}
