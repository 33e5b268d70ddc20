#pragma once
// What the catalogue update derives from each product record before storing it.
#include "common/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

struct PrecosProduto {
    Currency PRECOV, PRECOFINAL;
    Currency Desconto;                // the computed discount, also when it is not stored
    std::optional<Currency> DESCONTO; // stored only when above 0
};
// The final price after the percentage discount, and the discount it really gives, both to
// four decimals (halves to even). A discount that leaves nothing keeps the list price.
PrecosProduto CalculaPrecos(Currency precoV, Currency descontoFinal);

struct EstoqueProduto {
    Currency ESTOQUE;
    Currency Minimo;
    QString ESTOQUE2;
};
// Without a minimum, half the stock (halves to even) is the minimum; a stock under its minimum
// is shown as none at all.
EstoqueProduto CalculaEstoque(Currency estoque, Currency minimo);
// "Falta", "Baixo" or "Normal".
QString NivelEstoque(Currency estoque, Currency minimo);

// The value for an integer column: whole, halves to even.
int InteiroDeDecimal(Currency valor);
// 0 (not listed) when the flag is "N", 1 for anything else.
int StatusExporta(const QString& exportaZuna);
// The long name the search looks in: the four names, without accents, upper case.
QString NomeCompleto(const QString& nome, const QString& fabricante, const QString& princAtivo,
                     const QString& prodRef);

// The end of a promotion, written day/month/year; null for a text that is no date.
QDate DataPromocao(const QString& texto, const QDate& hoje);
// The photo date "yyyy-MM-dd HH:mm:ss"; null for the server's zero date or an empty text.
// false for any other text that is no date.
bool DataFoto(const QString& texto, QDateTime& data);
// The end of the quantity discounts "yyyy-MM-dd"; null for the zero date and an empty text.
// false for any other text that is no date.
bool VencimentoQuantidade(const QString& texto, QDate& data);
// Promotion without asking the record: a promotion running until today or later, or a discount.
bool PromocaoPelaDataOuDesconto(const QDate& fimPromocao, const QDate& hoje, Currency desconto);
