/*
 * Plain value type with no behaviour: LeProduto fills it and ParametrosInsProd::Define copies it
 * field by field into the statement's parameters.
 */
#pragma once
// One product as the upsert stores it: the 45 values of the statement, already derived.
#include "common/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

struct LinhaProduto {
    int COD = 0;
    QString NOME, GRUPO, FABRICANTE, CATEGORIA, PRINCATIVO, UND, PRODREF, CODBARRA, CONTROLADO;
    Currency PMC, PRECOFAB, PRECOV, PRECOFINAL;
    // When empty, Define binds an empty Valor() here instead of a number.
    std::optional<Currency> DESCONTO;
    int SITTRIB = 0;
    int ESTOQUE = 0;
    QString ESTOQUE2;
    // LeProduto replaces this default with StatusExporta of the record's EXPORTA_ZUNA.
    int STATUS = 1;
    Currency VLRST;
    int QNTMAX = 0;
    QString NOMECOMPLETO;
    QDate DATAFINALPROMO; // null = NULL
    int CODGRUPO = 0, CODCATEGORIA = 0;
    QDateTime DTFOTO; // null = NULL
    int CODLISTAPR = 0;
    QString EMPROMOCAO;
    int QUANTIDADE_DESCONTO1 = 0;
    Currency DESCONTO_QUANTIDADE1;
    int QUANTIDADE_DESCONTO2 = 0;
    Currency DESCONTO_QUANTIDADE2;
    int QUANTIDADE_DESCONTO3 = 0;
    Currency DESCONTO_QUANTIDADE3;
    QDate VENCIMENTO_QUANTIDADE; // null = NULL
    QString PERMITE_DESCONTO_FPG, UF;
    Currency BASE_ICMS, ALIQ_ICMS_INTERNA, ALIQ_ICMS_EXTERNA, MVA, REDUCAO, BASE_MVA_SIMPLES, PMC_CAD,
        ALIQ_MVA_AJUSTADA;
};
