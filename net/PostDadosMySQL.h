#pragma once
// Uploading one zipped text file into a server table through SetDadosKVMobile.php.
#include <QString>

struct Contexto;

// true when the reply begins with "6". An empty reply ends at once with Erro "Retorno em
// Branco"; any other reply and every transport failure (shown in an error box) is tried again
// while NOver is at most 4, so callers passing 0 get up to six attempts.
bool PostDadosMySQL(Contexto& ctx, const QString& Tabela, const QString& Arquivo, QString& Retorno,
                    QString& Erro, bool ExParcial = true, int NOver = 0);
