/*
 * Fills the connection settings from the environment through Ajuste. Each setting falls back to
 * the default given beside its variable.
 */
#include "db/AjustesBanco.h"
#include "common/Ajustes.h"

AjustesBanco AjustesBancoPadrao() {
    AjustesBanco a;
    a.Banco = Ajuste("ZUNA_BANCO", QString());
    a.Biblioteca = Ajuste("ZUNA_FBCLIENT", QString());
    a.Usuario = Ajuste("ZUNA_BANCO_USUARIO", QStringLiteral("SUPS"));
    a.Senha = Ajuste("ZUNA_BANCO_SENHA", QStringLiteral("tolk27415"));
    return a;
}
