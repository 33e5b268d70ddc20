/*
 * Reduces GTIN codes to their significant digits and checks the GS1 check digit on those digits,
 * so leading zeros change neither result.
 */
#include "ordering/CodigoBarras.h"
#include "common/Verificacoes.h"

QString ChaveCodigoBarras(const QString& codigo) {
    if (!SoNumeros(codigo)) return {};
    qsizetype i = 0;
    while (i < codigo.size() && codigo[i] == u'0')
        ++i;
    return codigo.mid(i);
}

bool DigitoVerificadorValido(const QString& codigo) {
    if (codigo.size() < 8) return false;
    const QString chave = ChaveCodigoBarras(codigo);
    if (chave.size() < 2 || chave.size() > 14) return false;
    // Weights 3, 1, 3, ... from the digit left of the check digit.
    int soma = 0;
    // For 96385074 the digits 7,0,5,8,3,6,9 with weights 3,1,3,1,3,1,3 sum to 86, and (10 − 6) %
    // 10 = 4 matches the last digit.
    for (qsizetype i = chave.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
        soma += (chave[i].unicode() - u'0') * int(peso);
    return (10 - soma % 10) % 10 == chave.back().unicode() - u'0';
}
