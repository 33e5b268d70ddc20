/*
 * Helpers for tests that change the process environment for one scope and that print QString
 * values readably in gtest failure output.
 */
#pragma once
// Test helpers: an environment variable set for one scope, and Qt text in failure output.
#include <QByteArray>
#include <QString>
#include <ostream>

class VariavelAmbiente {
  public:
    // The earlier state is read in the initializer list, before the change. A null QString unsets
    // the variable instead of setting it to empty.
    VariavelAmbiente(const char* nome, const QString& valor)
        : nome_(nome), tinha_(qEnvironmentVariableIsSet(nome)), antigo_(qgetenv(nome)) {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor.toUtf8());
    }
    // A variable that did not exist before is removed again, not left behind as empty.
    ~VariavelAmbiente() {
        if (tinha_)
            qputenv(nome_, antigo_);
        else
            qunsetenv(nome_);
    }
    // Copying is deleted so that only one destructor restores the variable.
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

  private:
    const char* nome_;
    bool tinha_;
    QByteArray antigo_;
};

// gtest looks up PrintTo to show QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
