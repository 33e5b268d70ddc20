#pragma once
// Files that hold the client's identity (the CNPJ, the scrambled password) are made readable by
// their owner alone from their first byte, whatever the umask: a mode set after writing leaves a
// moment when any user of the machine can read them.
#include <QString>

// Replaces `caminho` with an empty file of mode 0600. Writes through QSaveFile and libzip keep the
// mode of the file they replace, so everything written there afterwards stays private.
bool CriaArquivoPrivado(const QString& caminho);
