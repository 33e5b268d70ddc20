/*
 * Reads a setting from the environment, falling back to a built-in default.
 */
#include "common/Ajustes.h"

QString Ajuste(const char* variavel, const QString& padrao) {
    const QString valor = qEnvironmentVariable(variavel);
    return valor.isEmpty() ? padrao : valor;
}
