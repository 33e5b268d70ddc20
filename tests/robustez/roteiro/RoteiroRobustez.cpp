/*
 * Gives the victim and the tests the same inputs for each round. Catalogue rounds alternate price
 * lists, order rounds type a set of quantities chosen arithmetically from the round number, and
 * configuration rounds fill every saved field from it. A round number can be read back from an
 * order's observation. CaminhosPrograma points a context at one program folder.
 */
#include "tests/robustez/roteiro/RoteiroRobustez.h"
#include "net/DefineServidor.h"
#include <QDir>

QString ListaPrecosDaRodada(int rodada) {
    // Even rounds ask for "2", odd ones for "1".
    return rodada % 2 == 0 ? QStringLiteral("2") : QStringLiteral("1");
}

void ClienteCatalogo(Contexto& ctx, const QString& urlServidor) {
    ctx.DadosCli.Cod = 4321;
    ctx.DadosCli.UF = QStringLiteral("SC");
    ctx.DadosParametros.UFEmpresa = QStringLiteral("SC");
    ctx.URLServidor1 = ctx.URLServidor2 = urlServidor;
    DefineServidor(ctx, 1);
}

const std::vector<ProdutoRoteiro>& ProdutosPedido() {
    static const std::vector<ProdutoRoteiro> produtos = [] {
        // Products 1 to 40 take their price from cod % 6 and their ST from (cod / 6) % 6. Product
        // 7 gets "4.50" and ST "0".
        static const char* precos[] = {"10.00", "4.50", "7.25", "12.90", "0.99", "31.40"};
        static const char* sts[] = {"1.00", "0", "0.35", "0", "0", "2.10"};
        std::vector<ProdutoRoteiro> p;
        for (int cod = 1; cod <= 40; ++cod)
            p.push_back({cod, precos[cod % 6], sts[(cod / 6) % 6]});
        return p;
    }();
    return produtos;
}

std::vector<std::pair<int, int>> QuantidadesDaRodada(int rodada) {
    std::vector<std::pair<int, int>> q;
    for (const ProdutoRoteiro& p : ProdutosPedido())
        if ((p.cod * 5 + rodada) % 4 == 0) q.emplace_back(p.cod, 1 + (p.cod + 3 * rodada) % 7);
    return q;
}

QString ObservacaoDaRodada(int rodada) {
    return QStringLiteral("RODADA %1").arg(rodada);
}

int RodadaDaObservacao(const QString& observacao) {
    if (!observacao.startsWith(QLatin1String("RODADA "))) return -1;
    bool ok = false;
    // Skips the seven characters of "RODADA ": "RODADA 12" gives 12 and "RODADA x" gives -1.
    const int r = observacao.mid(7).toInt(&ok);
    return ok ? r : -1;
}

void ConfiguracaoDaRodada(int rodada, Contexto& ctx) {
    TDadosCli& c = ctx.DadosCli;
    c.Cod = 1000 + rodada;
    // Terminal numbers cycle through 1 to 99.
    c.NTerminal = rodada % 99 + 1;
    // Zero-padded to fourteen digits: round 5 gives "00000000000005".
    c.CNPJCli = QStringLiteral("%1").arg(rodada, 14, 10, QLatin1Char('0'));
    c.Senha = QStringLiteral("SENHA%1").arg(rodada);
    // Round n adds n seconds to a fixed start, so each round has a distinct timestamp.
    c.DtLastImportCompleta = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(rodada);
    TDadosProxy& p = ctx.DadosProxy;
    p.TemProxy = rodada % 2 == 1;
    p.User = QStringLiteral("usuario%1").arg(rodada);
    p.Host = QStringLiteral("proxy%1.local").arg(rodada);
    p.Senha = QStringLiteral("segredo%1").arg(rodada);
    p.Porta = 3000 + rodada;
    p.Tipo = rodada % 3;
}

QString CamposConfiguracao(const Contexto& ctx) {
    const TDadosCli& c = ctx.DadosCli;
    const TDadosProxy& p = ctx.DadosProxy;
    // Joined with '|' in one fixed order, so two saves compare as one string.
    return QStringList{QString::number(c.Cod),
                       QString::number(c.NTerminal),
                       c.CNPJCli,
                       c.Senha,
                       c.DtLastImportCompleta.toString(Qt::ISODate),
                       QString::number(p.TemProxy),
                       p.User,
                       p.Host,
                       p.Senha,
                       QString::number(p.Porta),
                       QString::number(p.Tipo)}
        .join(QLatin1Char('|'));
}

void CaminhosPrograma(Contexto& ctx, const QString& pasta) {
    // PathSistema ends in '/', and the other paths are built by appending to it.
    ctx.PathSistema = QDir(pasta).absolutePath() + QLatin1Char('/');
    ctx.PathFiles = ctx.PathSistema + QStringLiteral("Files/");
    QDir().mkpath(ctx.PathFiles);
    ctx.ArqTmp = ctx.PathSistema + QStringLiteral("tmp.dat");
    ctx.ArqConfig = ctx.PathSistema + QStringLiteral("Config.dat");
    ctx.ArqConfigBCK = ctx.PathFiles + QStringLiteral("Config.BCK");
    ctx.SenhaZip = QStringLiteral("Zn#7kq!2");
}
