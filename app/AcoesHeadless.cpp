/*
 * Reads the headless action options and carries the chosen action out after start-up. The action
 * is either importing a purchase list into the order being typed, or writing a recorded order to a
 * CSV or PDF file. LeAcaoHeadless walks the arguments once: it keeps the option values, ignores
 * arguments it does not know and allows only one action. ExecutaAcaoHeadless then sends an import
 * to Importa and both order formats to GravaPedido. Errors go to ctx.ui.MsgErro and result lines
 * go to `saida`; the exit code is 0, or 1 when a file step fails.
 */
#include "app/AcoesHeadless.h"
#include "common/Contexto.h"
#include "db/ErroBanco.h"
#include "ordering/GravaListaCompras.h"
#include "ordering/ListagemProdutos.h"
#include "orders/CsvPedido.h"

namespace {

// Accepts only a whole number above zero. For example, "12" gives 12, while "abc" fails toInt and
// "-3" or "0" fail the sign test.
bool NumeroPedido(const QString& texto, int& numero) {
    bool ok = false;
    numero = texto.toInt(&ok);
    return ok && numero > 0;
}

int Importa(Contexto& ctx, TDM& dm, ListagemProdutos& listagem, const AcaoHeadless& acao,
            const SaidaLinha& saida) {
    ListaCompras lista;
    QString erro;
    // A list that cannot be read stops the import before the catalogue is touched, and the
    // reader's own message is shown.
    if (!LeListaCompras(acao.Arquivo, lista, erro)) {
        ctx.ui.MsgErro(erro);
        return 1;
    }
    ResultadoImportacao r;
    try {
        // Each list line is checked against the local catalogue in the chosen mode. A database
        // exception here is reported as a failed catalogue read.
        r = AvaliaLista(lista, CatalogoImportacao::Le(ctx, dm), acao.Modo);
    } catch (const std::exception& e) {
        ctx.ui.MsgErro(QStringLiteral("Erro ao Buscar Tabela de Produtos Local!\r") + TextoDoErro(e));
        return 1;
    }
    // Every line that was not imported gets its own line on `saida` with its number and reason,
    // before the summary.
    for (const ResultadoLinha& l : r.Linhas)
        if (l.Desfecho != DesfechoLinha::Importada)
            saida(QStringLiteral("IMPORTACAO recusada %1 %2").arg(l.Numero).arg(l.Motivo));
    // Nothing to write leaves the typed order as it is, even when replacing.
    if (!r.Quantidades.empty() && !GravaListaCompras(ctx, dm, r, acao.Modo)) return 1;
    // Reads the product list again so that it shows the quantities just written.
    listagem.BuscarProdutos(-1, true);
    // The summary is printed even when lines were refused: refusals alone still end with code 0.
    saida(QStringLiteral("IMPORTACAO linhas=%1 importadas=%2 nao_encontradas=%3 recusadas=%4")
              .arg(r.Total())
              .arg(r.Importadas)
              .arg(r.NaoEncontradas)
              .arg(r.Recusadas));
    return 0;
}

int GravaPedido(Contexto& ctx, TDM& dm, const AcaoHeadless& acao, const GeradorPdfPedido& pdf) {
    PedidoImpresso pedido;
    QString erro;
    // For PDF, reading the order must succeed and a generator must be linked before it runs.
    // Short-circuiting skips the generator when either fails.
    const bool ok =
        acao.Tipo == AcaoHeadless::CsvPedido
            ? ExportaCsvPedido(ctx, dm, acao.Pedido, acao.Arquivo, erro)
            : LePedidoImpresso(ctx, dm, acao.Pedido, pedido, erro) && pdf && pdf(pedido, acao.Arquivo, erro);
    if (!ok) {
        ctx.ui.MsgErro(erro);
        return 1;
    }
    ctx.ui.MostraDica(QStringLiteral("Arquivo Gravado: ") + acao.Arquivo);
    return 0;
}

} // namespace

bool AcaoPedePdf(const QStringList& argumentos) {
    return argumentos.contains(QLatin1String(OpPdf));
}

bool LeAcaoHeadless(const QStringList& argumentos, AcaoHeadless& acao, QString& erro) {
    // Starts from a fresh action, so the default mode is Somar unless an option changes it.
    acao = {};
    bool modoDado = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        // Takes the argument after the current one and moves `i` past it, so the loop does not
        // read that value again as an option.
        auto proximo = [&](QString& valor) {
            if (i + 1 >= argumentos.size()) return false;
            valor = argumentos[++i];
            return true;
        };
        // A second action is refused, naming the option. For example, "--pdf-pedido 5 a.pdf
        // --csv-pedido 6 b.csv" fails at --csv-pedido.
        auto novaAcao = [&](AcaoHeadless::TipoAcao tipo) {
            if (acao.Tipo != AcaoHeadless::Nenhuma) {
                erro = QStringLiteral("Apenas Uma Ação por Execução: ") + a;
                return false;
            }
            acao.Tipo = tipo;
            return true;
        };
        if (a == QLatin1String(OpImportar)) {
            if (!novaAcao(AcaoHeadless::Importar)) return false;
            if (!proximo(acao.Arquivo)) {
                erro = QStringLiteral("Falta o Arquivo Depois de --importar.");
                return false;
            }
        } else if (a == QLatin1String(OpSomar) || a == QLatin1String(OpSubstituir)) {
            // Mode options may come before or after --importar, and the last one given wins.
            acao.Modo = a == QLatin1String(OpSomar) ? ModoImportacao::Somar : ModoImportacao::Substituir;
            modoDado = true;
        } else if (a == QLatin1String(OpPdf) || a == QLatin1String(OpCsv)) {
            if (!novaAcao(a == QLatin1String(OpPdf) ? AcaoHeadless::PdfPedido : AcaoHeadless::CsvPedido))
                return false;
            QString numero;
            // The number and the file must both follow the option. "--csv-pedido x f.csv" fails at
            // the number, and "--csv-pedido 5" fails for lack of a file.
            if (!proximo(numero) || !NumeroPedido(numero, acao.Pedido) || !proximo(acao.Arquivo)) {
                erro = QStringLiteral("Use: ") + a + QStringLiteral(" NUMERO_DO_PEDIDO ARQUIVO");
                return false;
            }
        }
    }
    // Checked after the loop, because a mode may come before --importar.
    if (modoDado && acao.Tipo != AcaoHeadless::Importar) {
        erro = QStringLiteral("--somar e --substituir Valem Apenas com --importar.");
        return false;
    }
    return true;
}

int ExecutaAcaoHeadless(Contexto& ctx, TDM& dm, ListagemProdutos& lista, const AcaoHeadless& acao,
                        const GeradorPdfPedido& pdf, const SaidaLinha& saida) {
    // With no action the run succeeds at once. Both order formats fall through to GravaPedido,
    // which picks CSV or PDF from the type.
    switch (acao.Tipo) {
    case AcaoHeadless::Nenhuma:
        return 0;
    case AcaoHeadless::Importar:
        return Importa(ctx, dm, lista, acao, saida);
    case AcaoHeadless::PdfPedido:
    case AcaoHeadless::CsvPedido:
        break;
    }
    return GravaPedido(ctx, dm, acao, pdf);
}
