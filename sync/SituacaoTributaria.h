#pragma once
// Tax situation codes (CST for normal regimes, CSOSN for the simplified one) and whether a code
// charges ICMS-ST.
#include <QString>

class Interacao;

// The code without its origin digit: "010" and "110" give "10", "1201" gives "201". A text of
// the wrong length, or a code in neither the CST nor the CSOSN list, appends a line to `mensagem`.
void GetCstCsosnSemOrigem(const QString& codigo, QString& mensagem, int codProduto, QString& semOrigem);

// Whether the code charges ICMS-ST in the operation (10, 30, 70, 201, 202, 203) or, with
// `incluiAnterior`, also charged earlier (60, 500). A bad code shows its messages in an error box.
bool TemST(const QString& codigo, bool incluiAnterior, int codProduto, Interacao& ui);
// The same, the messages appended to `mensagem` instead.
bool TemST(const QString& codigo, bool incluiAnterior, int codProduto, QString& mensagem);
