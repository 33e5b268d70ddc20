#pragma once
// The invoice the stand-in's ERP issues for an attended order: the 44-digit NF-e access key and
// the authorised NF-e XML document the client downloads.
#include "common/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

struct ItemNotaErp {
    int produto = 0;
    Currency quantidade, preco, st;
};

struct NotaFiscalErp {
    QString chave;
    int numero = 0;
    QDateTime emissao;
    QString cnpjEmitente, codCliente, idPedidoWeb;
    Currency totalProdutos, totalSt;
    std::vector<ItemNotaErp> itens;
};

// cUF, AAMM, CNPJ, model 55, series, number, emission type 1, a code and the check digit
// (modulo 11 with weights 2 to 9 from the right).
QString ChaveNFe(int codigoUf, const QDate& emissao, const QString& cnpj, int serie, int numero, int codigo);
int DigitoChaveNFe(const QString& chaveSemDigito);

QByteArray XmlNotaFiscal(const NotaFiscalErp& nota);
