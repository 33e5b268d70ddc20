/*
 * Routes requests under CaminhoScripts, by the script name that follows that prefix, to a handler
 * that builds the reply text from EstadoDistribuidor. The text is then encoded as Windows-1252.
 * Unknown scripts and other paths give nullopt. Replies keep the distributor's shapes: fields
 * joined by "<#>", a numbered status message, or the table text.
 */
#include "tools/distribuidor/ScriptsDistribuidor.h"

#include "common/Win1252.h"

#include <QStringList>

namespace {

const QString Separador = QStringLiteral("<#>");

// A client passes when four things hold: its code exists; its CNPJ equals the first cnpj field;
// the uppercased stored password equals senhacli as sent; and, when the distributor has a CNPJ
// configured, it equals the second cnpj field. Failure gives "0<#>" and a message. Success gives
// the terminal number followed by eleven client fields, all joined by "<#>".
QString ValidaCliente(EstadoDistribuidor& e, const RequisicaoRecebida& r) {
    const QString cod = r.Campo(QStringLiteral("codcli"));
    const auto cliente = e.Cliente(cod);
    const QString cnpjDistribuidor = e.Configuracao().cnpj;
    // The field cnpj comes twice: the client's, then the distributor's.
    const bool confere =
        cliente && cliente->cnpj == r.Campo(QStringLiteral("cnpj"), 0) &&
        cliente->senha.toUpper() == r.Campo(QStringLiteral("senhacli")) &&
        (cnpjDistribuidor.isEmpty() || cnpjDistribuidor == r.Campo(QStringLiteral("cnpj"), 1));
    if (!confere)
        return QStringLiteral("0") + Separador + QStringLiteral("Cliente, CNPJ ou senha não conferem");
    // The terminal is requested only after validation, with ntcli read as an integer (0 when it is
    // absent or not a number).
    const int terminal = e.Terminal(cod, r.Campo(QStringLiteral("ntcli")).toInt());
    const ClienteDistribuidor& c = *cliente;
    return QStringList{QString::number(terminal),
                       c.cod,
                       c.nome,
                       c.vlrMinPed,
                       c.codListaPrecos,
                       c.filtro,
                       c.prazoMedMax,
                       c.uf,
                       c.aplicarST,
                       c.fPopular,
                       c.enquadramento,
                       c.vendedor}
        .join(Separador);
}

QString GetDados(EstadoDistribuidor& e, const RequisicaoRecebida& r) {
    const QString tabela = r.Campo(QStringLiteral("tabela"));
    // The table name must pass NomeSeguro before it reaches the state; a table the state does not
    // have answers "-9".
    if (!NomeSeguro(tabela)) return QStringLiteral("99 - Tabela inválida");
    return e.Tabela(tabela, r).value_or(QStringLiteral("-9"));
}

QString SetDados(EstadoDistribuidor& e, const RequisicaoRecebida& r) {
    const ParteRecebida* arquivo = r.Arquivo(QStringLiteral("arquivo"));
    if (!arquivo) return QStringLiteral("1 - Arquivo não recebido");
    // The upload keeps the tabela field, the part's filename and decoded bytes, and every text
    // field of the form.
    ArquivoRecebido a{r.Campo(QStringLiteral("tabela")), arquivo->nomeArquivo, arquivo->conteudo, r.campos};
    QString erro;
    if (!e.GuardaRecebido(a, erro)) return QStringLiteral("2 - Arquivo não gravado: ") + erro;
    return QStringLiteral("6 - Arquivo recebido");
}

} // namespace

std::optional<QByteArray> RespondeScript(EstadoDistribuidor& e, const RequisicaoRecebida& r) {
    // The text after the prefix must equal a script name exactly; a longer path, such as one with
    // an extra segment, matches none and gives nullopt.
    if (!r.caminho.startsWith(CaminhoScripts)) return std::nullopt;
    const QString script = r.caminho.mid(CaminhoScripts.size());
    QString texto;
    if (script == QLatin1String("getStatus.php")) {
        texto = e.Configuracao().status;
    } else if (script == QLatin1String("ZUNA_getversaomin.php")) {
        const ConfiguracaoDistribuidor c = e.Configuracao();
        texto = c.versaoMin + Separador + c.versaoDown;
    } else if (script == QLatin1String("ZUNA_ValidaCliente.php")) {
        texto = ValidaCliente(e, r);
    } else if (script == QLatin1String("GetDadosKVMobile.php")) {
        texto = GetDados(e, r);
    } else if (script == QLatin1String("SetDadosKVMobile.php")) {
        texto = SetDados(e, r);
    } else if (script == QLatin1String("GetNewID.php")) {
        texto = e.NovoId();
    } else {
        return std::nullopt;
    }
    // Every branch's text, including the accented error messages, is encoded here in one place.
    return ParaWin1252(texto);
}
