#pragma once
// Built-in settings (server addresses, database user and password, built-in keys), each
// overridable by an environment variable so that an installation never needs a rebuild.
#include <QString>

// The variable's value when it is set and not empty, else the built-in default.
QString Ajuste(const char* variavel, const QString& padrao);
