#pragma once
// The update archive is trusted only with a detached Ed25519 signature by the distributor's key.
#include <QString>

enum class ResultadoAssinatura { Confere, NaoConfere, ChaveInvalida };

// Checks `assinatura` (the raw 64-byte signature file) of `arquivo` against the PEM public key
// in `chavePublica`.
ResultadoAssinatura VerificaAssinatura(const QString& arquivo, const QString& assinatura,
                                       const QString& chavePublica);
