#pragma once
// Scripts that answer plain text, and the web order id that one of them hands out.
#include <QString>

struct Contexto;

// Posts the field cnpj to DadosCli.PGWeb + PaginaPhp; Retorno is the reply. A transport failure
// puts its message into Erro and shows it in a warning box; success is Erro being empty.
bool GetDadosMySQLSimples(Contexto& ctx, const QString& PaginaPhp, QString& Retorno, QString& Erro);

// A new web order id from GetNewID.php: exactly nine letters or digits, or empty. The id becomes
// part of file names, so nothing else the server might send is taken.
QString getNewIDPedidoWeb(Contexto& ctx);
