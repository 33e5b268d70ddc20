#pragma once
// Where and how the program connects: settings with built-in defaults, each overridable by an
// environment variable, so that a pharmacy running a Firebird server needs no rebuild.
#include <QString>

struct AjustesBanco {
    QString Banco;      // ZUNA_BANCO: a server database ("host:/path/DADOS.DAT"); empty = DADOS.DAT
                        // in the program folder, opened by the embedded engine
    QString Biblioteca; // ZUNA_FBCLIENT: the client library; empty = the system's libfbclient
    QString Usuario;    // ZUNA_BANCO_USUARIO
    QString Senha;      // ZUNA_BANCO_SENHA
};

AjustesBanco AjustesBancoPadrao();
