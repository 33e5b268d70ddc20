#include "ordering/SelectProdutos.h"
#include "common/Verificacoes.h"
#include "db/RotinasBanco.h"
#include "ordering/FiltroServidor.h"
#include "ordering/ModosListagem.h"
#include <limits>

namespace {

// A barcode is searched as text, anything else all-digits as the product code.
QString CondicaoNumerica(const QString& digitos) {
    if (digitos.size() >= 8 && digitos.size() <= 13)
        return QStringLiteral("and (CODBARRA=") + TextoSQL(digitos) + QLatin1Char(')');
    // COD is an INTEGER: a longer number cannot be any product, and handing it to the engine
    // would fail the whole listing.
    QString semZeros = digitos;
    while (semZeros.size() > 1 && semZeros.front() == QLatin1Char('0'))
        semZeros.remove(0, 1);
    bool cabe = false;
    const qint64 valor = semZeros.size() <= 18 ? semZeros.toLongLong(&cabe) : 0;
    if (!cabe || valor > std::numeric_limits<qint32>::max()) return QStringLiteral("and (1=0)");
    return QStringLiteral("and (COD=") + (digitos.size() <= 18 ? digitos : semZeros) + QLatin1Char(')');
}

// Numbers the program made itself, never text from outside.
QString ListaDeCodigos(const std::vector<int>& codigos) {
    if (codigos.empty()) return QStringLiteral("and COD IS NULL");
    QString lista = QStringLiteral("and COD IN (");
    for (size_t i = 0; i < codigos.size(); ++i) {
        if (i > 0) lista += u',';
        lista += QString::number(codigos[i]);
    }
    return lista + u')';
}

// Names as read from the database, quoted like any text. One range bounds the walk along the
// names (every row of it is read); ranges joined by OR are looked up in the name index first,
// and only their rows are read.
QString FaixasDeNomes(const RestricaoIndice& r) {
    QStringList faixas;
    if (r.SemNome) faixas << QStringLiteral("NOME IS NULL");
    for (const auto& [de, ate] : r.Nomes)
        faixas << QStringLiteral("NOME BETWEEN ") + TextoSQL(de) + QStringLiteral(" AND ") + TextoSQL(ate);
    if (faixas.isEmpty()) return QStringLiteral("and COD IS NULL");
    return QStringLiteral("and (") + faixas.join(QStringLiteral(" OR ")) + u')';
}

QString ClausulaOrdem(int modo, const QString& idDistribuidora) {
    if (modo != ModoPromocao) return QStringLiteral("Order by Nome");
    return idDistribuidora == QLatin1String("KD") ? QStringLiteral("Order by QntMax DESC, Nome")
                                                  : QStringLiteral("Order by DATAFINALPROMO, Nome");
}

} // namespace

QStringList MontaSelectProdutos(const PesquisaProdutos& p, const RestricaoIndice* restricao) {
    const QString texto = p.Texto.trimmed();
    const bool soDigitos = SoNumeros(texto);
    const int modo = ModoValido(p.Modo) ? p.Modo : ModoTodos;

    QStringList linhas{QStringLiteral("SELECT * From PRODUTOS where STATUS = 1")};
    if (!p.FiltroProd.isEmpty()) linhas << FiltroProdEntreParenteses(p.FiltroProd);
    if (modo != ModoPedido && !texto.isEmpty()) {
        if (soDigitos)
            linhas << CondicaoNumerica(texto);
        else
            linhas << QStringLiteral("and (NOMECOMPLETO ") + SQLLike(texto, 0) + QLatin1Char(')');
    }
    if (restricao) {
        if (restricao->Codigos)
            linhas << ListaDeCodigos(*restricao->Codigos);
        else
            linhas << FaixasDeNomes(*restricao);
    }
    if (modo == ModoPromocao) linhas << QStringLiteral("And EMPROMOCAO = 'S' ");
    if (modo == ModoPedido) linhas << QStringLiteral("And (QNT > 0)");
    // A code or barcode search finds the product whatever its stock; a product with a quantity
    // typed stays listed.
    if (p.ApenasComEstoque && !soDigitos) linhas << QStringLiteral("And ((ESTOQUE > 0) OR ((QNT > 0)) )");
    linhas << ClausulaOrdem(modo, p.IdDistribuidora);
    return linhas;
}
