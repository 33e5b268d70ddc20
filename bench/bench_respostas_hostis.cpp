// What a hostile server, or anyone on the path of plain HTTP, costs the client: for a gzip bomb,
// an endless body and a byte-by-byte trickle, the peak memory and the time until the exchange
// gives up, against the distributor stand-in on loopback. Goals: memory within twice the
// exchange's reply limit plus 150 MB, given up within the exchange's deadline plus 5 s.
#include "bench/MedidasBench.h"
#include "common/Contexto.h"
#include "common/InteracaoMuda.h"
#include "net/ConsultaURL.h"
#include "net/GetDadosMySQL.h"
#include "net/ScriptsWeb.h"
#include "net/TemposRede.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

struct Caso {
    const char* nome;
    QString script;
    Falha::Inundacao inundacao;
    const ScriptWeb& limites;
    std::function<bool(Contexto&)> troca; // true when the exchange (wrongly) succeeded
};

bool Status(Contexto& ctx) {
    QString resposta, erro;
    return ConsultaURL(ctx, ctx.DadosCli.PGWeb + ScriptsWeb::Status.nome, resposta, erro,
                       TempoRede(ScriptsWeb::Status.tempoLeituraMs));
}

bool Catalogo(Contexto& ctx) {
    QByteArray resposta;
    QString erro;
    return GetDadosMySQLBruto(ctx, QStringLiteral("PRODUTOS"), QStringLiteral("ZUNA_PRODUTOS"), resposta,
                              erro, false);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dados;
    Distribuidor distribuidor(Distribuidor::Opcoes{QStringLiteral("127.0.0.1"), 0, dados.path()});
    QString erro;
    if (!distribuidor.Inicia(&erro)) {
        std::fprintf(stderr, "stand-in: %s\n", qPrintable(erro));
        return 1;
    }
    InteracaoMuda ui;
    Contexto ctx{ui};
    ctx.DadosCli.PGWeb = distribuidor.UrlScripts();

    const Caso casos[] = {
        {"bomba_gzip_catalogo", ScriptsWeb::GetDadosKV.nome, Falha::Inundacao::BombaGzip,
         ScriptsWeb::GetDadosKV, Catalogo},
        {"corpo_sem_fim_catalogo", ScriptsWeb::GetDadosKV.nome, Falha::Inundacao::CorpoSemFim,
         ScriptsWeb::GetDadosKV, Catalogo},
        {"corpo_sem_fim_status", ScriptsWeb::Status.nome, Falha::Inundacao::CorpoSemFim, ScriptsWeb::Status,
         Status},
        {"gotejamento_status", ScriptsWeb::Status.nome, Falha::Inundacao::Gotejamento, ScriptsWeb::Status,
         Status},
    };
    for (const Caso& c : casos) {
        Falha f;
        f.script = c.script;
        f.inundacao = c.inundacao;
        f.intervaloGotaMs = 2000; // inside the status script's 3 s read time-out
        distribuidor.LimpaFalhas();
        distribuidor.DefineFalha(f);
        ZeraPico();
        QElapsedTimer relogio;
        relogio.start();
        const bool aceita = c.troca(ctx);
        const double segundos = relogio.elapsed() / 1000.0;
        const double picoMB = PicoMB();
        if (aceita) std::printf("%s: the exchange accepted the reply\n", c.nome);
        const QByteArray nome = QByteArray("respostas_hostis_") + c.nome;
        Relata(nome + "_peak_rss", picoMB, "MB",
               "<=", 2 * double(c.limites.limiteBytes) / ScriptsWeb::MB + 150);
        Relata(nome + "_give_up", segundos, "s", "<=", TempoRede(c.limites.prazoMs) / 1000.0 + 5);
    }
    distribuidor.LimpaFalhas();
    return 0;
}
