#pragma once
#include <QByteArray>

// Quoted-printable body of a text part: "=XX" for every byte outside printable ASCII (line
// breaks included, so the bytes come back exactly), soft breaks keep lines within 76 characters.
QByteArray CodificaQuotedPrintable(const QByteArray& bytes);
