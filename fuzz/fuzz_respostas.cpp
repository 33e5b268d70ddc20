// The plain-text replies: the login lines, the version lines and the line splitting under them.
// The first byte picks how the text arrives (Windows-1252 as the client reads it, or UTF-8 to
// reach every character); the rest is the reply.
#include "Verifica.h"
#include "common/Contexto.h"
#include "common/Texto.h"
#include "common/Win1252.h"
#include "net/LinhasResposta.h"
#include "net/RespostaLogin.h"

#include <cstddef>
#include <cstdint>

namespace {

void VerificaLinhas(const QString& texto) {
    const QString trocado = TrocaSeparadores(texto);
    Verifica(!trocado.contains(QLatin1String("<#>")), QStringLiteral("sobrou um \"<#>\""));
    const QStringList linhas = SeparaLinhas(trocado);
    for (const QString& l : linhas)
        Verifica(!l.contains(u'\r') && !l.contains(u'\n'), QStringLiteral("linha com quebra: ") + l);
    // Joined again with one break each, the lines give back the text with its breaks as CR LF.
    QString normal = trocado;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (normal.endsWith(u'\n')) normal.chop(1);
    Verifica(linhas.join(u'\n') == normal, QStringLiteral("linhas não refazem o texto"));
}

void VerificaLogin(const QString& texto) {
    constexpr int CodCli = 4711;
    const QStringList linhas = SeparaLinhas(TrocaSeparadores(texto));
    if (ConfereRespostaLogin(linhas, CodCli) != ResultadoLogin::Aceito) return;
    Verifica(linhas.size() >= 9 && linhas[1].trimmed().toInt() == CodCli,
             QStringLiteral("login aceito sem as linhas"));
    TDadosCli cli;
    cli.Cod = CodCli;
    GuardaRespostaLogin(cli, linhas);
    Verifica(cli.NTerminal > 0,
             QStringLiteral("login aceito com terminal ") + QString::number(cli.NTerminal));
    Verifica(cli.FiltroProd != QLatin1String("0") && cli.FiltroProd == cli.FiltroProd.trimmed(),
             QStringLiteral("filtro de produtos não normalizado"));
    Verifica(cli.Cod == CodCli, QStringLiteral("o código do cliente mudou"));
}

void VerificaVersoes(const QString& texto) {
    QString minima, download;
    if (!LeVersoesServidor(texto, minima, download)) return;
    Verifica(minima == minima.trimmed() && download == download.trimmed(),
             QStringLiteral("versão com brancos"));
    // An order: never both below each other, never below itself.
    Verifica(!(VersaoMenor(minima, download) && VersaoMenor(download, minima)),
             QStringLiteral("versões menores uma que a outra"));
    Verifica(!VersaoMenor(minima, minima), QStringLiteral("versão menor que ela mesma"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados) + 1, qsizetype(tamanho - 1));
    const QString texto = dados[0] & 1 ? QString::fromUtf8(bytes) : DeWin1252(bytes);
    VerificaLinhas(texto);
    VerificaLogin(texto);
    VerificaVersoes(texto);
    return 0;
}
