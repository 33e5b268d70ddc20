/*
 * Strips the origin digit off a CST or CSOSN tax code, checks what is left against the valid
 * lists, and uses the same stripped number to tell whether the code charges ICMS-ST.
 * GetCstCsosnSemOrigem never stops on a bad code; it only appends warning lines. The TemST that
 * takes a message builds on it, and the one that takes an Interacao gathers those lines and shows
 * them in one error box.
 */
#include "sync/SituacaoTributaria.h"

#include "common/Interacao.h"
#include "common/Texto.h"
#include "common/Verificacoes.h"

namespace {

constexpr std::initializer_list<int> CstValidos = {0, 10, 20, 30, 40, 41, 50, 51, 60, 70, 90};
constexpr std::initializer_list<int> CsosnValidos = {101, 102, 103, 201, 202, 203, 300, 400, 500, 900};
constexpr std::initializer_list<int> STNaOperacao = {10, 30, 70, 201, 202, 203};
// Equal to STNaOperacao plus 60 and 500, the codes for ST charged at an earlier step.
constexpr std::initializer_list<int> STComAnterior = {10, 30, 60, 70, 201, 202, 203, 500};

// -1 for a text that holds no number, so that it is in no list.
int Numero(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? n : -1;
}

// Each warning is one line ending in "\r". It names the raw code as given and the problem, and
// names the product only when its code is above 0.
QString Avisa(const QString& codigo, const char16_t* problema, int codProduto) {
    QString m = u"-> CST \""_qs + codigo + u"\" "_qs + QString::fromUtf16(problema) + u' ';
    if (codProduto > 0) m += u"Produto "_qs + QString::number(codProduto) + u", "_qs;
    return m + u"GetCstCsosnSemOrigem()\r"_qs;
}

} // namespace

void GetCstCsosnSemOrigem(const QString& codigo, QString& mensagem, int codProduto, QString& semOrigem) {
    semOrigem = codigo;
    if (codigo.size() != 3 && codigo.size() != 4) {
        semOrigem = CompletaEsquerda(codigo, u"0"_qs, 3);
        mensagem += Avisa(codigo, u"Tamanho Inválido!", codProduto);
    }
    // Drops the first character, the origin digit, and keeps at most three: "010" gives "10",
    // "1201" gives "201".
    semOrigem = semOrigem.mid(1, 3).trimmed();
    // A text that is not a number gives -1, so it fails both lists and is reported as invalid.
    const int n = Numero(semOrigem);
    if (!ValorNaLista(n, CstValidos) && !ValorNaLista(n, CsosnValidos))
        mensagem += Avisa(codigo, u"Inválido!", codProduto);
}

bool TemST(const QString& codigo, bool incluiAnterior, int codProduto, QString& mensagem) {
    QString semOrigem;
    GetCstCsosnSemOrigem(codigo, mensagem, codProduto, semOrigem);
    // With incluiAnterior the wider list is used, so "060" counts as ST only then.
    return ValorNaLista(Numero(semOrigem), incluiAnterior ? STComAnterior : STNaOperacao);
}

bool TemST(const QString& codigo, bool incluiAnterior, int codProduto, Interacao& ui) {
    QString mensagem;
    const bool tem = TemST(codigo, incluiAnterior, codProduto, mensagem);
    // Each warning ends in "\r", so only an empty message skips the error box.
    if (!mensagem.trimmed().isEmpty()) ui.MsgErro(mensagem);
    return tem;
}
