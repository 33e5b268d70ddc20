#include "sync/TextoParaValor.h"

#include <charconv>

Currency TextoParaValor(QStringView texto) {
    QString t = texto.trimmed().toString();
    t.replace(u'.', u',');
    // One decimal mark at most; the currency reader takes the point form with an exponent.
    if (t.count(u',') > 1) return Currency();
    t.replace(u',', u'.');
    bool ok = false;
    const Currency v = Currency::FromText(t, &ok);
    return ok ? v : Currency();
}

Currency TextoParaValor(std::string_view texto) {
    // Plain digits with at most one mark and no exponent, the usual case, skip the text round trip.
    int64_t inteira = 0, fracao = 0;
    int casas = 0, marcas = 0, digitos = 0;
    bool negativo = false, simples = !texto.empty() && texto.size() <= 14;
    for (size_t i = 0; simples && i < texto.size(); ++i) {
        const char c = texto[i];
        if (c >= '0' && c <= '9') {
            ++digitos;
            if (marcas == 0)
                inteira = inteira * 10 + (c - '0');
            else if (++casas <= 4)
                fracao = fracao * 10 + (c - '0');
            else
                simples = false;
        } else if ((c == '.' || c == ',') && marcas == 0) {
            ++marcas;
        } else if (c == '-' && i == 0) {
            negativo = true;
        } else {
            simples = false;
        }
    }
    if (!simples || digitos == 0)
        return TextoParaValor(QString::fromUtf8(texto.data(), qsizetype(texto.size())));
    for (int i = casas; i < 4; ++i)
        fracao *= 10;
    const int64_t raw = inteira * Currency::Escala + fracao;
    return Currency::FromRaw(negativo ? -raw : raw);
}

int TextoParaInteiro(QStringView texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}
