// Full catalogue update of 30,000 and 100,000 generated products, from the distributor's reply
// to the commit, against a baseline in the same run that parses the same reply and runs the same
// prepared upsert with no per-record logic. Both start from a copy of one database that already
// holds the previous day's catalogue, as a daily update does. Also: records per second, peak
// memory during the update, the longest stretch without a keep-alive call, a partial update of
// 100,000 products resent unchanged, and the day's reply sent as a partial update.
#include "bench/MedidasBench.h"
#include "db/TDM.h"
#include "sync/AtualizarProdutos.h"
#include "sync/CamposProduto.h"
#include "sync/DocumentoTabela.h"
#include "sync/ParametrosInsProd.h"
#include "sync/Respiro.h"
#include "tests/support/InteracaoRoteirizada.h"
#include "tools/catalogo/GeradorCatalogo.h"
#include "tools/criabanco/CriaBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

// The scripted port of the tests, timing the keep-alive calls.
class SemTela : public InteracaoRoteirizada {
  public:
    QElapsedTimer relogio;
    qint64 ultimo = 0, maiorIntervalo = 0;

    void Marca() {
        const qint64 agora = relogio.nsecsElapsed();
        maiorIntervalo = std::max(maiorIntervalo, agora - ultimo);
        ultimo = agora;
    }
    void MantemJanelaViva() override { Marca(); }
};

// A data module connected to one database file.
struct Banco {
    explicit Banco(const QString& arquivo) {
        ctx.PathSistema = arquivo.left(arquivo.lastIndexOf(u'/') + 1);
        dm.Ajustes.Banco = arquivo;
        dm.Ajustes.Biblioteca.clear();
        if (!dm.ConectaBanco()) std::exit(1);
        ctx.DadosCli.UF = ctx.DadosParametros.UFEmpresa = QStringLiteral("SC");
    }
    SemTela ui;
    Contexto ctx{ui};
    TDM dm{ctx};
};

// The stand-in's reply as the transport hands it over: converted, keeping the window alive.
BuscaTabela Servidor(const QByteArray& resposta, Interacao& ui) {
    return [&resposta, &ui](const PedidoTabela& p, QByteArray& retorno, QString&) {
        Respiro respiro(ui);
        retorno = MontaDocumentoTabela(resposta, p.Tag.toLatin1(), [&respiro] { respiro(); });
        return true;
    };
}

// The same reply parsed the same way and written by the same prepared upsert, values as read.
void Base(TDM& dm, const QByteArray& resposta) {
    using namespace CampoProduto;
    const QByteArray documento = MontaDocumentoTabela(resposta, "PRODUTOS");
    TabelaJSON tabela;
    tabela.Abre(documento, "PRODUTOS");
    RegistroJSON r(CamposProduto());
    ParametrosInsProd parametros(dm.QryInsProd);
    LinhaProduto p;
    dm.TransWrite.StartTransaction();
    while (tabela.Proximo(r)) {
        p.COD = r.Inteiro(COD);
        p.NOME = r.Texto(NOME);
        p.GRUPO = r.Texto(GRUPO);
        p.FABRICANTE = r.Texto(FABRICANTE);
        p.CATEGORIA = r.Texto(CATEGORIA);
        p.PRINCATIVO = r.Texto(PRINCATIVO);
        p.UND = r.Texto(UND);
        p.PRODREF = r.Texto(PRODREF);
        p.CODBARRA = r.Texto(CODBARRA);
        p.CONTROLADO = r.Texto(CONTROLADO);
        p.PMC = r.Decimal(PMC);
        p.PRECOFAB = r.Decimal(PRECOFAB);
        p.PRECOV = p.PRECOFINAL = r.Decimal(PRECOV);
        p.SITTRIB = r.Inteiro(SITTRIB);
        p.ESTOQUE = r.Inteiro(ESTOQUE);
        p.ESTOQUE2 = QStringLiteral("Normal");
        p.QNTMAX = r.Inteiro(QNTMAX);
        p.NOMECOMPLETO = p.NOME;
        p.CODGRUPO = r.Inteiro(CODGRUPO);
        p.CODCATEGORIA = r.Inteiro(CODCATEGORIA);
        p.CODLISTAPR = r.Inteiro(CODLISTAPR);
        p.EMPROMOCAO = r.Texto(EMPROMOCAO);
        p.QUANTIDADE_DESCONTO1 = r.Inteiro(QUANTIDADE_DESCONTO1);
        p.DESCONTO_QUANTIDADE1 = r.Decimal(DESCONTO_QUANTIDADE1);
        p.QUANTIDADE_DESCONTO2 = r.Inteiro(QUANTIDADE_DESCONTO2);
        p.DESCONTO_QUANTIDADE2 = r.Decimal(DESCONTO_QUANTIDADE2);
        p.QUANTIDADE_DESCONTO3 = r.Inteiro(QUANTIDADE_DESCONTO3);
        p.DESCONTO_QUANTIDADE3 = r.Decimal(DESCONTO_QUANTIDADE3);
        p.PERMITE_DESCONTO_FPG = r.Texto(PERMITE_DESCONTO_FPG);
        p.UF = r.Texto(UF);
        p.BASE_ICMS = r.Decimal(BASE_ICMS);
        p.ALIQ_ICMS_INTERNA = r.Decimal(ALIQ_ICMS_INTERNA);
        p.ALIQ_ICMS_EXTERNA = r.Decimal(ALIQ_ICMS_EXTERNA);
        p.MVA = r.Decimal(MVA);
        p.REDUCAO = r.Decimal(REDUCAO);
        p.BASE_MVA_SIMPLES = r.Decimal(BASE_MVA_SIMPLES);
        p.PMC_CAD = r.Decimal(PMC_CAD);
        p.ALIQ_MVA_AJUSTADA = r.Decimal(ALIQ_MVA_AJUSTADA);
        parametros.Define(p);
        dm.QryInsProd.ExecQuery();
    }
    dm.TransWrite.Commit();
}

struct Medida {
    double segundos = 1e9;
    double picoMB = 0;
    double intervaloMs = 0;
};

// A partial update that receives every product again, none of them changed (a server that
// resends the catalogue): nothing needs writing.
void MedeReenvio(const QString& anterior, const QString& copia, const QByteArray& resposta, int quantidade) {
    double melhor = 1e9, intervaloMs = 0;
    for (int i = 0; i < 2; ++i) {
        QFile::remove(copia);
        QFile::copy(anterior, copia);
        Banco b(copia);
        QElapsedTimer t;
        t.start();
        b.ui.relogio.start();
        if (!AtualizarProdutos(b.dm, Servidor(resposta, b.ui), true)) std::exit(1);
        b.ui.Marca();
        melhor = std::min(melhor, t.nsecsElapsed() / 1e9);
        intervaloMs = std::max(intervaloMs, b.ui.maiorIntervalo / 1e6);
    }
    const QByteArray nome = "catalogue_partial_resent_" + QByteArray::number(quantidade / 1000) + "k";
    Relata(nome, melhor, "s", "<=", 1.5);
    Relata(nome + "_keepalive_gap", intervaloMs, "ms", "<=", 100);
}

void Mede(const QTemporaryDir& pasta, int quantidade, int repeticoes) {
    const QString anterior = pasta.filePath(QStringLiteral("anterior.fdb"));
    const QString copia = pasta.filePath(QStringLiteral("copia.fdb"));
    QFile::remove(anterior);
    QFile esquema(QStringLiteral(ZUNA_ESQUEMA));
    QString erro;
    // As the set-up makes it: forced writes on, unless ZUNA_BENCH_SEM_ESCRITA_FORCADA is set.
    OpcoesCriaBanco opcoes;
    opcoes.escritaForcada = !qEnvironmentVariableIsSet("ZUNA_BENCH_SEM_ESCRITA_FORCADA");
    if (!esquema.open(QIODevice::ReadOnly) ||
        !CriaBanco(anterior, QString::fromUtf8(esquema.readAll()),
                   OpcoesCriaBanco{QString(), "SUPS", !qEnvironmentVariableIsSet("FW0")}, &erro)) {
        std::fprintf(stderr, "database not created: %s\n", qPrintable(erro));
        std::exit(1);
    }
    OpcoesCatalogo o;
    o.Quantidade = quantidade;
    QByteArray ontem = GeraCatalogo(o);
    {
        Banco b(anterior);
        if (!AtualizarProdutos(b.dm, Servidor(ontem, b.ui), false)) std::exit(1);
    }
    if (quantidade >= 100000) MedeReenvio(anterior, copia, ontem, quantidade);
    // Not part of the memory the update measured below holds.
    ontem = QByteArray();
    o.Rodada = 1;
    const QByteArray resposta = GeraCatalogo(o);

    Medida base, nossa, parcial;
    for (int i = 0; i < repeticoes; ++i) {
        // The same reply as a partial update: a tenth of it changed since the stored catalogue.
        if (quantidade >= 100000) {
            QFile::remove(copia);
            QFile::copy(anterior, copia);
            Banco b(copia);
            QElapsedTimer t;
            t.start();
            if (!AtualizarProdutos(b.dm, Servidor(resposta, b.ui), true)) std::exit(1);
            parcial.segundos = std::min(parcial.segundos, t.nsecsElapsed() / 1e9);
        }
        for (bool comRegras : {false, true}) {
            QFile::remove(copia);
            QFile::copy(anterior, copia);
            Banco b(copia);
            ZeraPico();
            QElapsedTimer t;
            t.start();
            b.ui.relogio.start();
            if (comRegras) {
                if (!AtualizarProdutos(b.dm, Servidor(resposta, b.ui), false)) std::exit(1);
                b.ui.Marca();
            } else {
                Base(b.dm, resposta);
            }
            const double s = t.nsecsElapsed() / 1e9;
            Medida& m = comRegras ? nossa : base;
            m.segundos = std::min(m.segundos, s);
            m.picoMB = std::max(m.picoMB, PicoMB());
            m.intervaloMs = std::max(m.intervaloMs, b.ui.maiorIntervalo / 1e6);
            if (!b.ui.Textos("ERRO").isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(b.ui.Textos("ERRO")[0]));
        }
    }
    const double respostaMB = resposta.size() / (1024.0 * 1024.0);
    const QByteArray nome = "catalogue_full_" + QByteArray::number(quantidade / 1000) + "k";
    std::printf("# %d products, reply %.1f MB: update %.2f s, baseline %.2f s (%.0f records/s)\n", quantidade,
                respostaMB, nossa.segundos, base.segundos, quantidade / base.segundos);
    Relata(nome + "_ratio", nossa.segundos / base.segundos, "x", "<=", 1.3);
    Relata(nome + "_rate", quantidade / nossa.segundos, "records/s", ">=", quantidade / base.segundos / 1.3);
    Relata(nome + "_peak_rss", nossa.picoMB, "MB", "<=", 2 * respostaMB + 150);
    if (quantidade < 100000) return;
    Relata(nome + "_keepalive_gap", nossa.intervaloMs, "ms", "<=", 100);
    // Comparing what is stored first never makes a partial update slower than writing it all.
    std::printf("# the same reply as a partial update (a tenth changed): %.2f s\n", parcial.segundos);
    Relata("catalogue_partial_tenth_changed_100k_ratio", parcial.segundos / nossa.segundos, "x", "<=", 1.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    Mede(pasta, 30000, 3);
    Mede(pasta, 100000, 2);
    return 0;
}
