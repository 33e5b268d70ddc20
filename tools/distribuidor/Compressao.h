#pragma once
// The stand-in decides compression itself: cpp-httplib would compress whenever gzip is
// mentioned, even with q=0.
#include <QByteArray>

// True when the Accept-Encoding value lets the reply use that coding (q above 0, directly or
// through "*").
bool ClienteAceita(const QByteArray& acceptEncoding, const QByteArray& codificacao);

// "gzip", or "deflate" as HTTP means it (a zlib stream).
QByteArray Comprime(const QByteArray& dados, const QByteArray& codificacao);
