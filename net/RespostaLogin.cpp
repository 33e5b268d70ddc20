/*
 * Checks the first two lines of the login reply against the request, then copies the reply's
 * fields into the client data. Missing or malformed numbers are read as fixed defaults rather than
 * failing.
 */
#include "net/RespostaLogin.h"

#include "common/Contexto.h"

#include <QRegularExpression>

namespace {

// Surrounding blanks are ignored: ' 12 ' gives 12, while '' or '12a' give padrao.
int InteiroOu(const QString& texto, int padrao) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// A decimal with "," as its mark, as the server writes money; anything else is 0.
Currency ValorComVirgula(const QString& texto) {
    // The pattern accepts '12,5', ',5' and '-3,', but rejects '12.5' and '1.234,50', which become
    // 0.
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = texto.trimmed();
    bool ok = false;
    const Currency v = numero.match(t).hasMatch() ? Currency::FromText(t, &ok) : Currency();
    return ok ? v : Currency();
}

} // namespace

ResultadoLogin ConfereRespostaLogin(const QStringList& linhas, int codCli) {
    if (linhas.size() < 9) return ResultadoLogin::PoucasLinhas;
    if (InteiroOu(linhas[0], 0) <= 0) return ResultadoLogin::TerminalInvalido;
    if (InteiroOu(linhas[1], 0) != codCli) return ResultadoLogin::CodigoDiferente;
    return ResultadoLogin::Aceito;
}

void GuardaRespostaLogin(TDadosCli& cli, const QStringList& linhas) {
    const auto linha = [&](int i) { return i < linhas.size() ? linhas[i] : QString(); };
    cli.NTerminal = InteiroOu(linha(0), 0);
    cli.NomeCli = linha(2);
    cli.VlrMinPed = ValorComVirgula(linha(3));
    cli.codListaPrecos = linha(4);
    cli.FiltroProd = linha(5).trimmed();
    cli.PrazoMedMax = InteiroOu(linha(6), 0);
    cli.UF = linha(7);
    // ST applies unless the line is exactly "N", so a missing line means it applies.
    cli.AplicarST = linha(8) != QLatin1String("N");
    cli.CliPertenceFPopular = linha(9) == QLatin1String("S");
    cli.EnquadramentoCli = linha(10);
    // -1 stands for a missing or non-numeric seller code.
    cli.CodVendedor = InteiroOu(linha(11), -1);
    // A filter of "0" means no product filter.
    if (cli.FiltroProd == QLatin1String("0")) cli.FiltroProd.clear();
}
