#pragma once
// The extra condition of the product list that the server sends at login is put into the
// select statement as it comes. Only conditions of a small grammar are let in:
//   filter    := AND condition
//   condition := term { OR term }          term := factor { AND factor }
//   factor    := NOT factor | "(" condition ")" | predicate
//   predicate := operand ( comparison operand | IS [NOT] NULL
//                | [NOT] ( IN "(" literal { "," literal } ")" | LIKE operand | CONTAINING operand
//                        | STARTING [WITH] operand | BETWEEN operand AND operand ) )
//   operand   := column of PRODUTOS (optionally "PRODUTOS.") | 'text' | [-] number
//   comparison:= = <> != < > <= >=
// Anything else (sub-queries, functions, comments, ";", other tables) is refused.
#include <QString>

bool FiltroProdAceito(const QString& filtro);

// An accepted filter as the select statement takes it: "AND (condition)", so that a top-level OR
// only narrows the list and never escapes the conditions around it.
QString FiltroProdEntreParenteses(const QString& filtro);
