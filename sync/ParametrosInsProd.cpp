/*
 * Keeps the upsert's 45 column names in one list that is used three ways: Colunas returns them,
 * SqlGravaProdutoAlterado builds the MERGE from them, and the constructor looks up the query's
 * parameter for each name so that Define can fill them by fixed index. Nomes, Define, LinhaProduto
 * and the array size in the header must change together, since index i in Define writes the
 * parameter named Nomes[i].
 */
#include "sync/ParametrosInsProd.h"

namespace {

// In the order Define fills them.
constexpr const char* Nomes[45] = {"COD",
                                   "NOME",
                                   "GRUPO",
                                   "FABRICANTE",
                                   "CATEGORIA",
                                   "PRINCATIVO",
                                   "UND",
                                   "PRODREF",
                                   "CODBARRA",
                                   "CONTROLADO",
                                   "PMC",
                                   "PRECOFAB",
                                   "PRECOV",
                                   "PRECOFINAL",
                                   "DESCONTO",
                                   "SITTRIB",
                                   "ESTOQUE",
                                   "ESTOQUE2",
                                   "STATUS",
                                   "VLRST",
                                   "QNTMAX",
                                   "NOMECOMPLETO",
                                   "DATAFINALPROMO",
                                   "CODGRUPO",
                                   "CODCATEGORIA",
                                   "DTFOTO",
                                   "CODLISTAPR",
                                   "EMPROMOCAO",
                                   "QUANTIDADE_DESCONTO1",
                                   "DESCONTO_QUANTIDADE1",
                                   "QUANTIDADE_DESCONTO2",
                                   "DESCONTO_QUANTIDADE2",
                                   "QUANTIDADE_DESCONTO3",
                                   "DESCONTO_QUANTIDADE3",
                                   "VENCIMENTO_QUANTIDADE",
                                   "PERMITE_DESCONTO_FPG",
                                   "UF",
                                   "BASE_ICMS",
                                   "ALIQ_ICMS_INTERNA",
                                   "ALIQ_ICMS_EXTERNA",
                                   "MVA",
                                   "REDUCAO",
                                   "BASE_MVA_SIMPLES",
                                   "PMC_CAD",
                                   "ALIQ_MVA_AJUSTADA"};

} // namespace

// Latin-1 is enough because every name is plain ASCII.
QStringList ParametrosInsProd::Colunas() {
    QStringList r;
    for (const char* nome : Nomes)
        r << QString::fromLatin1(nome);
    return r;
}

// For each name other than COD it adds, for NOME say, "P.NOME IS DISTINCT FROM :NOME" and "NOME =
// :NOME"; COD is the match key, so it appears only in the ON clause and the insert lists.
LinhasSql SqlGravaProdutoAlterado() {
    QStringList diferentes, atribuicoes, colunas, valores;
    for (const char* nome : Nomes) {
        const QString c = QString::fromLatin1(nome);
        colunas << c;
        valores << u':' + c;
        if (c == u"COD") continue;
        // The parameter takes the column's type, so the engine compares what it would store.
        diferentes << QStringLiteral("P.%1 IS DISTINCT FROM :%1").arg(c);
        atribuicoes << QStringLiteral("%1 = :%1").arg(c);
    }
    const QString separador = QStringLiteral(", ");
    // IS DISTINCT FROM treats two NULLs as equal and NULL against a value as different, so the
    // WHEN MATCHED branch updates a row only when some column really changes; RDB$DATABASE is
    // Firebird's one-row table, giving MERGE a single source row.
    return {QStringLiteral("MERGE INTO PRODUTOS P USING RDB$DATABASE ON P.COD = :COD"),
            QStringLiteral("WHEN MATCHED AND (") + diferentes.join(QStringLiteral(" OR ")) + u')',
            QStringLiteral("THEN UPDATE SET ") + atribuicoes.join(separador),
            QStringLiteral("WHEN NOT MATCHED THEN INSERT (") + colunas.join(separador) + u')',
            QStringLiteral("VALUES (") + valores.join(separador) + u')'};
}

// Looks each parameter up by name once and keeps a pointer to it, so Define writes straight into
// q's parameters; q must outlive this object.
ParametrosInsProd::ParametrosInsProd(Consulta& q) {
    for (size_t i = 0; i < v_.size(); ++i)
        v_[i] = &q.ParamByName(QString::fromLatin1(Nomes[i]));
}

void ParametrosInsProd::Define(const LinhaProduto& p) {
    // Each index here must be the position of the same name in Nomes; DESCONTO without a value is
    // bound as an empty Valor() rather than a number.
    Valor** v = v_.data();
    *v[0] = p.COD;
    *v[1] = p.NOME;
    *v[2] = p.GRUPO;
    *v[3] = p.FABRICANTE;
    *v[4] = p.CATEGORIA;
    *v[5] = p.PRINCATIVO;
    *v[6] = p.UND;
    *v[7] = p.PRODREF;
    *v[8] = p.CODBARRA;
    *v[9] = p.CONTROLADO;
    *v[10] = p.PMC;
    *v[11] = p.PRECOFAB;
    *v[12] = p.PRECOV;
    *v[13] = p.PRECOFINAL;
    *v[14] = p.DESCONTO ? Valor(*p.DESCONTO) : Valor();
    *v[15] = p.SITTRIB;
    *v[16] = p.ESTOQUE;
    *v[17] = p.ESTOQUE2;
    *v[18] = p.STATUS;
    *v[19] = p.VLRST;
    *v[20] = p.QNTMAX;
    *v[21] = p.NOMECOMPLETO;
    *v[22] = p.DATAFINALPROMO;
    *v[23] = p.CODGRUPO;
    *v[24] = p.CODCATEGORIA;
    *v[25] = p.DTFOTO;
    *v[26] = p.CODLISTAPR;
    *v[27] = p.EMPROMOCAO;
    *v[28] = p.QUANTIDADE_DESCONTO1;
    *v[29] = p.DESCONTO_QUANTIDADE1;
    *v[30] = p.QUANTIDADE_DESCONTO2;
    *v[31] = p.DESCONTO_QUANTIDADE2;
    *v[32] = p.QUANTIDADE_DESCONTO3;
    *v[33] = p.DESCONTO_QUANTIDADE3;
    *v[34] = p.VENCIMENTO_QUANTIDADE;
    *v[35] = p.PERMITE_DESCONTO_FPG;
    *v[36] = p.UF;
    *v[37] = p.BASE_ICMS;
    *v[38] = p.ALIQ_ICMS_INTERNA;
    *v[39] = p.ALIQ_ICMS_EXTERNA;
    *v[40] = p.MVA;
    *v[41] = p.REDUCAO;
    *v[42] = p.BASE_MVA_SIMPLES;
    *v[43] = p.PMC_CAD;
    *v[44] = p.ALIQ_MVA_AJUSTADA;
}
