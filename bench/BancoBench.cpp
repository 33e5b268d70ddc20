// The local database at catalogue size: the prepared 45-column upsert of the catalogue update
// (first import and re-import of the same products) and the product grid's fetch-all of 100,000
// rows, against a bare cursor over the same select in the same run.
#include "common/InteracaoMuda.h"
#include "db/TDM.h"
#include "tools/criabanco/CriaBanco.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int Produtos = 100000;

class SemTela : public InteracaoMuda {
  public:
    void MsgErro(const QString& t) override { std::fprintf(stderr, "ERRO: %s\n", qPrintable(t)); }
};

void Relata(const char* nome, double valor, const char* unidade, const char* op, double meta) {
    const bool ok = QLatin1String(op) == QLatin1String(">=") ? valor >= meta : valor <= meta;
    std::printf("BENCH %s %.2f %s goal %s %g %s\n", nome, valor, unidade, op, meta, ok ? "ok" : "MISS");
    std::fflush(stdout);
}

long RssKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// A plausible catalogue row: names of a few words, prices, taxes and dates.
void PreencheProduto(Consulta& q, int cod, QRandomGenerator& r, int passada) {
    static const char* palavras[] = {"DIPIRONA",   "SODICA",    "PARACETAMOL", "AMOXICILINA",  "IBUPROFENO",
                                     "LOSARTANA",  "POTASSICA", "OMEPRAZOL",   "SINVASTATINA", "METFORMINA",
                                     "CLORIDRATO", "GOTAS",     "COMPRIMIDO",  "CAPSULA",      "XAROPE",
                                     "SUSPENSAO",  "INJETAVEL", "POMADA"};
    auto palavra = [&] { return QString::fromLatin1(palavras[r.bounded(int(std::size(palavras)))]); };
    const QString nome = palavra() + ' ' + palavra() + ' ' + QString::number(r.bounded(1, 1000)) + "MG C/" +
                         QString::number(r.bounded(1, 60));
    const Currency preco = Currency::FromRaw(r.bounded(100, 5000000) * 100 + passada);
    q.ParamByName("COD") = cod;
    q.ParamByName("NOME") = nome;
    q.ParamByName("GRUPO") = "MEDICAMENTOS";
    q.ParamByName("FABRICANTE") = "LABORATORIO " + palavra();
    q.ParamByName("CATEGORIA") = "GENERICO";
    q.ParamByName("PRINCATIVO") = palavra();
    q.ParamByName("UND") = "CX";
    q.ParamByName("PRODREF") = QString::number(cod * 7);
    q.ParamByName("CODBARRA") = QString::number(7890000000000LL + cod);
    q.ParamByName("CONTROLADO") = "N";
    q.ParamByName("PMC") = preco * 2;
    q.ParamByName("PRECOFAB") = preco;
    q.ParamByName("PRECOV") = preco;
    q.ParamByName("PRECOFINAL") = preco;
    q.ParamByName("DESCONTO") = r.bounded(3) ? Valor() : Valor(Currency::FromInt(r.bounded(1, 30)));
    q.ParamByName("SITTRIB") = r.bounded(2) ? 60 : 10;
    q.ParamByName("ESTOQUE") = r.bounded(0, 500);
    q.ParamByName("ESTOQUE2") = "Normal";
    q.ParamByName("STATUS") = 1;
    q.ParamByName("VLRST") = Currency::FromRaw(r.bounded(0, 100000));
    q.ParamByName("QNTMAX") = 0;
    q.ParamByName("NOMECOMPLETO") = nome + " LABORATORIO GENERICO";
    q.ParamByName("DATAFINALPROMO") =
        r.bounded(10) ? Valor() : Valor(QDate(2025, 1, 1).addDays(r.bounded(365)));
    q.ParamByName("CODGRUPO") = 1;
    q.ParamByName("CODCATEGORIA") = 2;
    q.ParamByName("DTFOTO") = "2024-05-06 10:20:30";
    q.ParamByName("CODLISTAPR") = 1;
    q.ParamByName("EMPROMOCAO") = "N";
    for (const char* n : {"QUANTIDADE_DESCONTO1", "QUANTIDADE_DESCONTO2", "QUANTIDADE_DESCONTO3"})
        q.ParamByName(n) = 0;
    for (const char* n : {"DESCONTO_QUANTIDADE1", "DESCONTO_QUANTIDADE2", "DESCONTO_QUANTIDADE3"})
        q.ParamByName(n) = Currency();
    q.ParamByName("VENCIMENTO_QUANTIDADE") = "2025-12-31";
    q.ParamByName("PERMITE_DESCONTO_FPG") = "S";
    q.ParamByName("UF") = "SP";
    for (const char* n : {"BASE_ICMS", "ALIQ_ICMS_INTERNA", "ALIQ_ICMS_EXTERNA", "MVA", "REDUCAO",
                          "BASE_MVA_SIMPLES", "ALIQ_MVA_AJUSTADA"})
        q.ParamByName(n) = Currency::FromRaw(r.bounded(0, 400000));
    q.ParamByName("PMC_CAD") = preco * 2;
}

double Cpu() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

struct Taxa {
    double porSegundo, porSegundoCpu;
};

// Wall-clock rate, and the rate per second of the process's CPU time (the engine runs inside
// it), which a busy shared machine disturbs less.
Taxa Upsert(TDM& dm, int passada) {
    QRandomGenerator r(42 + passada);
    QElapsedTimer t;
    const double c0 = Cpu();
    t.start();
    for (int cod = 1; cod <= Produtos; ++cod) {
        PreencheProduto(dm.QryInsProd, cod, r, passada);
        dm.QryInsProd.ExecQuery();
    }
    dm.TransWrite.Commit();
    return {Produtos / (t.nsecsElapsed() / 1e9), Produtos / (Cpu() - c0)};
}

// The same select read by a bare cursor: the engine's own cost, with nothing kept.
double CursorNu(TDM& dm) {
    Comando cmd(dm.TBProd.SelectSQL);
    cmd.DefineBanco(&dm.DB);
    QElapsedTimer t;
    t.start();
    cmd.AbreCursor(dm.TransRead);
    int n = 0;
    while (cmd.BuscaProxima())
        ++n;
    if (n != Produtos) std::fprintf(stderr, "bare cursor read %d rows\n", n);
    return t.nsecsElapsed() / 1e9;
}

// A database as the set-up makes it (or without the disk sync of every page write), and the
// data module connected to it.
struct Banco {
    explicit Banco(bool escritaForcada) {
        QFile esquema(QStringLiteral(ZUNA_ESQUEMA));
        OpcoesCriaBanco opcoes;
        opcoes.escritaForcada = escritaForcada;
        QString erro;
        ctx.PathSistema = pasta.path() + QLatin1Char('/');
        dm.Ajustes.Banco.clear();
        if (!esquema.open(QIODevice::ReadOnly) ||
            !CriaBanco(ctx.PathSistema + QStringLiteral("DADOS.DAT"), QString::fromUtf8(esquema.readAll()),
                       opcoes, &erro))
            std::fprintf(stderr, "database not created: %s\n", qPrintable(erro));
        else
            ok = dm.ConectaBanco();
    }
    QTemporaryDir pasta;
    SemTela ui;
    Contexto ctx{ui};
    TDM dm{ctx};
    bool ok = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        // What the engine and the layer reach when the disk does not sync each page write.
        Banco semSync(false);
        if (!semSync.ok) return 1;
        Relata("banco_upsert_insercao_sem_sync", Upsert(semSync.dm, 0).porSegundo, "linhas/s", ">=", 30000);
    }
    Banco banco(true);
    if (!banco.ok) return 1;
    TDM& dm = banco.dm;
    const Taxa insercao = Upsert(dm, 0);
    Relata("banco_upsert_insercao", insercao.porSegundo, "linhas/s", ">=", 10000);
    Relata("banco_upsert_insercao_cpu", insercao.porSegundoCpu, "linhas/s", ">=", 30000);
    const Taxa atualizacao = Upsert(dm, 1);
    Relata("banco_upsert_atualizacao", atualizacao.porSegundo, "linhas/s", ">=", 10000);
    Relata("banco_upsert_atualizacao_cpu", atualizacao.porSegundoCpu, "linhas/s", ">=", 20000);

    // Best of three for both reads, alternating, so that a busy moment of the machine does not
    // decide the ratio.
    double nu = 1e9, aberto = 1e9;
    long memoria = 0;
    QElapsedTimer t;
    for (int i = 0; i < 3; ++i) {
        nu = std::min(nu, CursorNu(dm));
        dm.TBProd.Close();
        const long antes = RssKb();
        t.start();
        dm.TBProd.Open();
        aberto = std::min(aberto, t.nsecsElapsed() / 1e9);
        memoria = RssKb() - antes;
    }
    if (dm.TBProd.RecordCount() != Produtos)
        std::fprintf(stderr, "TBProd has %d rows\n", dm.TBProd.RecordCount());
    // Most of it is the engine's sort of 100,000 wide rows; the ratio is the data set's own cost.
    Relata("banco_tbprod_100k", aberto, "s", "<=", 1.5);
    Relata("banco_tbprod_100k_ratio", aberto / nu, "x", "<=", 1.3);
    Relata("banco_tbprod_100k_memoria", memoria / 1024.0, "MB", "<=", 120);

    t.restart();
    dm.TBProd.Ordena(QStringLiteral("NOME"));
    Relata("banco_tbprod_100k_ordena_nome", t.nsecsElapsed() / 1e9, "s", "<=", 1.0);
    return 0;
}
