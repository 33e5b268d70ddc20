#pragma once
// How the update routines get a server table: one call shaped like the table fetch of the
// transport (tag, table, partial flag, condition), answering the document the readers take.
// The update cycle passes the real fetch; tests and benchmarks pass generated replies.
#include <QByteArray>
#include <QString>
#include <functional>

struct PedidoTabela {
    QString Tag;
    QString Tabela;
    bool ExpParcial = false;
    QString SqlWhere;
};

// true: `retorno` holds {"<Tag>": [...]} in UTF-8 (MontaDocumentoTabela makes it from the raw
// reply), or exactly "-9" when a partial fetch has nothing new. false: `erro` holds the text for
// the error box, possibly empty.
using BuscaTabela = std::function<bool(const PedidoTabela& pedido, QByteArray& retorno, QString& erro)>;

struct Contexto;
// The fetch as every update step makes it: the error text goes to MsgErroSQL and, when there
// is one, to an error box.
bool BuscaMostrandoErro(Contexto& ctx, const BuscaTabela& busca, const PedidoTabela& pedido,
                        QByteArray& documento);
