#include "tools/distribuidor/NotaFiscalErp.h"

#include <QXmlStreamWriter>

namespace {

// Zero-pads to the given width. Because truncate is set, a longer number is cut to its leftmost
// characters: Digitos(1234, 3) gives "123".
QString Digitos(qint64 n, int largura) {
    return QString::number(n).rightJustified(largura, QLatin1Char('0'), true);
}

QString Decimal(Currency v, int casas) {
    return v.ToText(casas);
}

} // namespace

// Walks from the last digit leftwards, with weights cycling 2 to 9. For "1234": 4*2 + 3*3 + 2*4 +
// 1*5 = 30, and 30 % 11 = 8, so the digit is 11 - 8 = 3. A remainder of 0 or 1 gives 0. A
// non-digit has digitValue -1 and so lowers the sum.
int DigitoChaveNFe(const QString& chaveSemDigito) {
    int soma = 0, peso = 2;
    for (qsizetype i = chaveSemDigito.size() - 1; i >= 0; --i) {
        soma += chaveSemDigito[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Without its digit the key is 2+4+14+2+3+9+1+8 = 43 characters, so the result has 44 when each
// value fits its width. The CNPJ is padded or cut to 14 characters.
QString ChaveNFe(int codigoUf, const QDate& emissao, const QString& cnpj, int serie, int numero, int codigo) {
    const QString semDigito = Digitos(codigoUf, 2) + emissao.toString(QStringLiteral("yyMM")) +
                              cnpj.rightJustified(14, QLatin1Char('0'), true) + QStringLiteral("55") +
                              Digitos(serie, 3) + Digitos(numero, 9) + QStringLiteral("1") +
                              Digitos(codigo, 8);
    return semDigito + QString::number(DigitoChaveNFe(semDigito));
}

QByteArray XmlNotaFiscal(const NotaFiscalErp& nota) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("nfeProc"));
    w.writeDefaultNamespace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    w.writeStartElement(QStringLiteral("NFe"));
    w.writeStartElement(QStringLiteral("infNFe"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("NFe") + nota.chave);
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    w.writeStartElement(QStringLiteral("ide"));
    w.writeTextElement(QStringLiteral("cUF"), nota.chave.left(2));
    w.writeTextElement(QStringLiteral("mod"), QStringLiteral("55"));
    // Characters 22 to 24 of the key hold the series, as ChaveNFe lays it out; toInt drops the
    // leading zeros.
    w.writeTextElement(QStringLiteral("serie"), QString::number(nota.chave.mid(22, 3).toInt()));
    w.writeTextElement(QStringLiteral("nNF"), QString::number(nota.numero));
    w.writeTextElement(QStringLiteral("dhEmi"),
                       nota.emissao.toOffsetFromUtc(nota.emissao.offsetFromUtc()).toString(Qt::ISODate));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("emit"));
    w.writeTextElement(QStringLiteral("CNPJ"), nota.cnpjEmitente);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("dest"));
    w.writeTextElement(QStringLiteral("xNome"), QStringLiteral("Cliente ") + nota.codCliente);
    w.writeEndElement();
    int n = 0;
    for (const ItemNotaErp& i : nota.itens) {
        w.writeStartElement(QStringLiteral("det"));
        w.writeAttribute(QStringLiteral("nItem"), QString::number(++n));
        w.writeStartElement(QStringLiteral("prod"));
        w.writeTextElement(QStringLiteral("cProd"), QString::number(i.produto));
        w.writeTextElement(QStringLiteral("qCom"), Decimal(i.quantidade, 4));
        w.writeTextElement(QStringLiteral("vUnCom"), Decimal(i.preco, 4));
        // The line value is quantity times unit price, written with two places. Nothing here
        // checks it against totalProdutos.
        w.writeTextElement(QStringLiteral("vProd"), Decimal(i.quantidade * i.preco, 2));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("imposto"));
        w.writeTextElement(QStringLiteral("vICMSST"), Decimal(i.st, 2));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("total"));
    w.writeStartElement(QStringLiteral("ICMSTot"));
    w.writeTextElement(QStringLiteral("vST"), Decimal(nota.totalSt, 2));
    w.writeTextElement(QStringLiteral("vProd"), Decimal(nota.totalProdutos, 2));
    // vNF is products plus ST: 100.00 + 12.50 gives 112.50.
    w.writeTextElement(QStringLiteral("vNF"), Decimal(nota.totalProdutos + nota.totalSt, 2));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("infAdic"));
    w.writeTextElement(QStringLiteral("infCpl"), QStringLiteral("Pedido ") + nota.idPedidoWeb);
    w.writeEndElement();
    w.writeEndElement(); // infNFe
    w.writeEndElement(); // NFe
    w.writeStartElement(QStringLiteral("protNFe"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    w.writeStartElement(QStringLiteral("infProt"));
    // The protocol repeats the key and reports status 100, so each document produced here reads as
    // authorised.
    w.writeTextElement(QStringLiteral("chNFe"), nota.chave);
    w.writeTextElement(QStringLiteral("cStat"), QStringLiteral("100"));
    w.writeTextElement(QStringLiteral("xMotivo"), QStringLiteral("Autorizado o uso da NF-e"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}
