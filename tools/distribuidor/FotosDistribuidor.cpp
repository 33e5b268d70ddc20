/*
 * Serves generated product photos. FotoProduto matches the request path and checks its CNPJ
 * segment against the configuration when one is set. It then asks ProdutoComFoto whether the
 * ZUNA_PRODUTOS table lists the code with a photo date. Only then does GeraFotoJpeg draw the
 * picture: its size comes from TamanhoFotoGerada, and its colour and tablet count come from the
 * code, so repeated requests for one code draw the same picture. Every lookup parses the whole
 * catalogue JSON again.
 */
#include "tools/distribuidor/FotosDistribuidor.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Codes and dates may arrive as JSON numbers or strings. A number is printed with no decimals, so
// 123 reads back as "123"; any other kind gives its toString, which is empty for null.
QString TextoJson(const QJsonValue& v) {
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 0) : v.toString();
}

// The catalogue sends "0000-00-00 00:00:00" (or nothing) for a product without a photo.
bool TemDataFoto(const QString& dtFoto) {
    const QString t = dtFoto.trimmed();
    return !t.isEmpty() && !t.startsWith(QLatin1String("0000"));
}

// Scans the catalogue array for the first object whose COD matches. A missing table, a reply that
// is not an array, or no matching code all mean no photo. Tabela is called with an empty request.
bool ProdutoComFoto(const EstadoDistribuidor& estado, int cod) {
    const std::optional<QString> catalogo =
        estado.Tabela(QStringLiteral("ZUNA_PRODUTOS"), RequisicaoRecebida{});
    if (!catalogo) return false;
    for (const QJsonValue& v : QJsonDocument::fromJson(catalogo->toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        if (TextoJson(o.value(QLatin1String("COD"))).toInt() == cod)
            return TemDataFoto(TextoJson(o.value(QLatin1String("DTFOTO"))));
    }
    return false;
}

} // namespace

QSize TamanhoFotoGerada(int cod) {
    // The size is chosen by remainder. Code 9 gives 9 % 4 = 1, so it gets 640 x 480; code 8 gives
    // 0, so it gets the large 1024 x 768 one.
    switch (cod % 4) {
    case 0:
        return {1024, 768};
    case 1:
        return {640, 480};
    case 2:
        return {480, 480};
    default:
        return {360, 480};
    }
}

QByteArray GeraFotoJpeg(int cod) {
    const QSize tamanho = TamanhoFotoGerada(cod);
    QImage foto(tamanho, QImage::Format_RGB32);
    foto.fill(Qt::white);
    QPainter p(&foto);
    p.setRenderHint(QPainter::Antialiasing);
    // A medicine box in the product's own colour, with a band and a few tablets beside it.
    const QColor cor = QColor::fromHsv((cod * 47) % 360, 170, 210);
    const int w = tamanho.width(), h = tamanho.height();
    const QRectF caixa(w * 0.12, h * 0.2, w * 0.5, h * 0.6);
    p.setPen(QPen(cor.darker(150), 3));
    p.setBrush(cor);
    p.drawRoundedRect(caixa, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(
        QRectF(caixa.left(), caixa.top() + caixa.height() * 0.55, caixa.width(), caixa.height() * 0.15));
    p.setBrush(cor.lighter(130));
    p.drawEllipse(caixa.center(), caixa.width() * 0.15, caixa.width() * 0.15);
    p.setPen(QPen(Qt::gray, 2));
    // Draws one to three tablets: code 9 gives 1 + 0 = 1, and code 10 gives 1 + 1 = 2. The
    // odd-numbered ones take the lighter product colour.
    for (int i = 0; i < 1 + cod % 3; ++i) {
        p.setBrush(i % 2 ? cor.lighter(160) : QColor(245, 245, 240));
        p.drawEllipse(QPointF(w * 0.77, h * (0.3 + 0.2 * i)), w * 0.07, w * 0.04);
    }
    // The painter must be ended before the image is saved, or the drawing may not be complete in
    // the saved file.
    p.end();
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    foto.save(&saida, "JPG", 85);
    return bytes;
}

std::optional<QByteArray> FotoProduto(const EstadoDistribuidor& estado, const QString& caminho) {
    static const QRegularExpression re(
        QStringLiteral("^/mobile/imagens/([^/]*)/imgProdutos/([0-9]{1,9})\\.jpg$"));
    const QRegularExpressionMatch m = re.match(caminho);
    if (!m.hasMatch()) return std::nullopt;
    const QString cnpj = estado.Configuracao().cnpj;
    // An empty configured CNPJ accepts any segment.
    if (!cnpj.isEmpty() && m.captured(1) != cnpj) return std::nullopt;
    // The pattern allows at most nine digits, so the value always fits in an int.
    const int cod = m.captured(2).toInt();
    if (!ProdutoComFoto(estado, cod)) return std::nullopt;
    return GeraFotoJpeg(cod);
}
