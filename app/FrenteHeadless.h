#pragma once
// `zuna --headless`: the start-up without a window, for support staff on a terminal and for
// scheduled jobs. Messages go to standard error; the last line on standard output is the state.
#include "orders/PedidoImpresso.h"
#include <QStringList>

inline constexpr char ArgumentoHeadless[] = "--headless";
// Exit code when a window or another headless run of the same edition is already open.
inline constexpr int SaidaOutraInstancia = 3;

// Exit code when the options name no action they can make (app/AcoesHeadless.h).
inline constexpr int SaidaOpcoesInvalidas = 2;

// Runs the whole program once and returns the exit code: 0, the lock code, or SaidaOutraInstancia;
// with an action, 1 when its file could not be read or written. `argumentos` are the
// command-line arguments after the program name, without --headless. `pdf` writes an order's
// PDF (the printing module; empty where it is not linked).
int ExecutaHeadless(const QStringList& argumentos, const QString& pastaExecutavel,
                    const GeradorPdfPedido& pdf = {});
