/*
 * Builds the database shared by the listing benchmarks and prints their result lines.
 * CriaCatalogoListagem creates DADOS.DAT from the schema file and fills it through the program's
 * own product update, fed by a local function that returns a generated catalogue in place of a
 * server. It then gives some products a quantity. ConectaListagem points a data module at the
 * folder, and RelataListagem prints one BENCH line. Any failure ends the process with 1.
 */
#include "bench_listagem_catalogo.h"
#include "common/InteracaoConsole.h"
#include "db/RotinasBanco.h"
#include "sync/AtualizarProdutos.h"
#include "sync/DocumentoTabela.h"
#include "tools/catalogo/GeradorCatalogo.h"
#include "tools/criabanco/CriaBanco.h"
#include <QFile>
#include <cstdio>

void ConectaListagem(TDM& dm, const QTemporaryDir& pasta) {
    // The trailing "/" keeps the folder in the form the context expects.
    dm.ctx.PathSistema = pasta.path() + QLatin1Char('/');
    dm.Ajustes.Banco.clear();
    dm.Ajustes.Biblioteca.clear();
    if (!dm.ConectaBanco()) std::exit(1);
}

void CriaCatalogoListagem(const QTemporaryDir& pasta, int quantidade) {
    QFile esquema(QStringLiteral(ZUNA_ESQUEMA));
    QString erro;
    OpcoesCriaBanco opcoes;
    opcoes.escritaForcada = false;
    if (!esquema.open(QIODevice::ReadOnly) ||
        !CriaBanco(pasta.filePath(QStringLiteral("DADOS.DAT")), QString::fromUtf8(esquema.readAll()), opcoes,
                   &erro)) {
        std::fprintf(stderr, "database not created: %s\n", qPrintable(erro));
        std::exit(1);
    }
    InteracaoConsole ui;
    Contexto ctx(ui);
    ctx.DadosCli.UF = ctx.DadosParametros.UFEmpresa = QStringLiteral("SC");
    TDM dm(ctx);
    ConectaListagem(dm, pasta);
    OpcoesCatalogo o;
    o.Quantidade = quantidade;
    const QByteArray resposta = GeraCatalogo(o);
    // Every table request is answered from the same generated catalogue, wrapped for the request's
    // tag, and never fails.
    const BuscaTabela servidor = [&resposta](const PedidoTabela& p, QByteArray& retorno, QString&) {
        retorno = MontaDocumentoTabela(resposta, p.Tag.toLatin1());
        return true;
    };
    if (!AtualizarProdutos(dm, servidor, false)) std::exit(1);
    // An order being typed, spread over the catalogue.
    if (ExecuteSQL(dm,
                   QStringLiteral("UPDATE PRODUTOS SET QNT = 2 WHERE MOD(COD, %1) = 0").arg(quantidade / 40),
                   erro) < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        std::exit(1);
    }
}

void RelataListagem(const QByteArray& nome, double valor, const char* unidade, double metaMaxima) {
    // "ok" when the value is at or under the goal, else "MISS"; the flush puts the line out at
    // once even when stdout is piped.
    std::printf("BENCH %s %.2f %s goal <= %.2f %s\n", nome.constData(), valor, unidade, metaMaxima,
                valor <= metaMaxima ? "ok" : "MISS");
    std::fflush(stdout);
}
