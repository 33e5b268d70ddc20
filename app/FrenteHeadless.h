#pragma once
// `zuna --headless`: the start-up without a window, for support staff on a terminal and for
// scheduled jobs. Messages go to standard error; the last line on standard output is the state.
#include <QStringList>

inline constexpr char ArgumentoHeadless[] = "--headless";
// Exit code when a window or another headless run of the same edition is already open.
inline constexpr int SaidaOutraInstancia = 3;

// Runs the whole program once and returns the exit code: 0, the lock code, or SaidaOutraInstancia.
// `argumentos` are the command-line arguments after the program name, without --headless.
int ExecutaHeadless(const QStringList& argumentos, const QString& pastaExecutavel);
