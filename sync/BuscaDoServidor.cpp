/*
 * Wraps the transport's raw table fetch as a BuscaTabela: a "-9" reply passes through unchanged,
 * and any other reply is converted once into the UTF-8 document.
 */
#include "sync/BuscaDoServidor.h"

#include "common/Contexto.h"
#include "net/GetDadosMySQL.h"
#include "sync/DocumentoTabela.h"
#include "sync/Respiro.h"

BuscaTabela BuscaDoServidor(Contexto& ctx) {
    // Captures ctx by reference, so the Contexto must outlive the returned fetch.
    return [&ctx](const PedidoTabela& p, QByteArray& retorno, QString& erro) {
        QByteArray resposta;
        if (!GetDadosMySQLBruto(ctx, p.Tag, p.Tabela, resposta, erro, p.ExpParcial, 1, p.SqlWhere))
            return false;
        if (resposta == "-9") {
            retorno = resposta;
            return true;
        }
        Respiro respiro(ctx.ui);
        retorno = MontaDocumentoTabela(resposta, p.Tag.toLatin1(), [&respiro] { respiro(); });
        return true;
    };
}
