#pragma once
// Reads one catalogue record member by member, in the order the update has always read them,
// and derives the stored product: prices and discount, stock and its level, ICMS-ST, dates and
// the promotion flag. The first member that is missing or of the wrong kind throws
// ErroLeituraJSON; a bad tax code only shows its error box and leaves ICMS-ST at 0.
#include "common/Contexto.h"
#include "sync/LeituraJSON.h"
#include "sync/LinhaProduto.h"

struct AmbienteProduto {
    const TDadosCli& DadosCli;
    const TDadosParametros& DadosParametros;
    QDate Hoje;
    Interacao& ui;
    // When set, the error boxes a record would show are appended here instead.
    QString* avisos = nullptr;
};

// `codigo` receives the record's code as text before anything else is read, for the error box.
void LeProduto(const RegistroJSON& r, const AmbienteProduto& amb, LinhaProduto& p, QString& codigo);
