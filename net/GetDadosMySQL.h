#pragma once
// Fetching one server table from GetDadosKVMobile.php: the request, the "-9" rule, the reply
// checks and the retries that switch to server 2 for good after four failures on server 1.
#include <QByteArray>
#include <QString>

struct Contexto;

// true: Retorno holds MontaJSONTabela(reply, Tag), or "-9" when a partial fetch (ExpParcial) has
// nothing new. false: Erro holds the reason ("Retorno em Branco para ...", "Erro ao Validar
// Retorno ...", or the last transport error after the retries); after a reply that is no table,
// Retorno keeps it. NOver is the number of this attempt: callers pass 1.
bool GetDadosMySQL(Contexto& ctx, const QString& Tag, const QString& Tabela, QString& Retorno, QString& Erro,
                   bool ExpParcial, int NOver = 1, const QString& SqlWhere = {});

// The same fetch, for readers that convert a large reply once themselves: Resposta holds the
// reply bytes as they came (Windows-1252, not wrapped), or "-9" as above.
bool GetDadosMySQLBruto(Contexto& ctx, const QString& Tag, const QString& Tabela, QByteArray& Resposta,
                        QString& Erro, bool ExpParcial, int NOver = 1, const QString& SqlWhere = {});

// {"<tag>":<reply>}: the document whose member Tag is the table's array.
QString MontaJSONTabela(const QString& resposta, const QString& tag);
// true when the reply begins with "[{" (codErro cleared); otherwise codErro gets its first two
// characters, the server's error code.
bool ValidaRetornoJSON(const QString& resposta, QString& codErro);
