#pragma once
// Reading the login reply: its lines judged, then stored into DadosCli.
#include <QString>
#include <QStringList>

struct TDadosCli;

enum class ResultadoLogin {
    Aceito,
    PoucasLinhas,     // fewer than 9 lines: no login reply at all
    TerminalInvalido, // line 0 holds no terminal number above 0
    CodigoDiferente,  // line 1 is not the client code that was sent
};

// How the server answered the login of client `codCli`.
ResultadoLogin ConfereRespostaLogin(const QStringList& linhas, int codCli);

// Lines 0 and 2 to 11 of an accepted reply. A reply of 9 to 11 lines lacks the last ones: each
// missing line reads as an empty one (not in Farmácia Popular, no tax regime, no seller).
void GuardaRespostaLogin(TDadosCli& cli, const QStringList& linhas);
