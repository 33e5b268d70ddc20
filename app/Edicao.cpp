/*
 * Gives the edition's distributor code fixed at build time, and derives the instance title from
 * it.
 */
#include "app/Edicao.h"
#include "common/Contexto.h"

#ifndef ZUNA_ID_DISTRIBUIDORA
// Used when the build defines no code.
#define ZUNA_ID_DISTRIBUIDORA "KA"
#endif

QString IdDistribuidoraEdicao() {
    return QStringLiteral(ZUNA_ID_DISTRIBUIDORA);
}

void DefineEdicao(Contexto& ctx, const QString& idDistribuidora) {
    ctx.IdDistribuidora = idDistribuidora;
    ctx.TituloInstancia = QStringLiteral("ZUNA_") + idDistribuidora;
}
