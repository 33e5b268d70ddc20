#pragma once
// The command line, read before anything needs a display: --help and --version answer on a bare
// terminal, and a mistyped option stops with the usage instead of opening the window.
#include <QString>
#include <QStringList>

enum class PedidoLinhaComando { Janela, Headless, Ajuda, Versao, Invalido };

struct LinhaComando {
    PedidoLinhaComando pedido = PedidoLinhaComando::Janela;
    // The text to print: the help or the version on standard output, or the error followed by the
    // usage on standard error.
    QString texto;
};

// Exit code of a command line the program does not understand (as other command-line tools do).
inline constexpr int SaidaLinhaComandoInvalida = 2;

// `argumentos` as the process received them, the program's name first. Qt's own window options
// (-platform, -style, -geometry...) are accepted and left to the application.
LinhaComando LeLinhaComando(const QStringList& argumentos);
