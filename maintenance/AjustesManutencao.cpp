/*
 * Each function reads an environment-overridable setting through Ajuste, falling back to a
 * built-in default.
 */
#include "maintenance/AjustesManutencao.h"
#include "common/Ajustes.h"
#include "common/Contexto.h"

QString PastaDownloadsSuporte() {
    QString pasta = Ajuste("ZUNA_SUPORTE_DOWNLOADS", QStringLiteral("https://www.quorvex.com.br/downloads/"));
    // Adds the slash an override may omit, so callers can append file names directly.
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    return pasta;
}

QString CertificadosSuporte() {
    return Ajuste("ZUNA_SUPORTE_CERTIFICADOS", QString());
}

QString ChavePublicaAtualizacao(const Contexto& ctx) {
    return Ajuste("ZUNA_CHAVE_ATUALIZACAO", ctx.PathSistema + QStringLiteral("ChaveAtualizacao.pem"));
}
