/*
 * Downloads an invoiced order's NF-e XML into a folder the user chooses. The checks run in order:
 * an address is configured, the order has a key, the key is digits only, and a folder was chosen.
 * Each failure warns, if it warns at all, and returns false before any network request. After the
 * download, the user may open the folder.
 */
#include "orders/BaixarXmlPedido.h"

#include "common/Contexto.h"
#include "common/Servicos.h"
#include "maintenance/BaixarComProgresso.h"

#include <algorithm>

namespace {
constexpr int TamanhoChaveNFe = 44;
}

// Only ASCII '0' to '9' count as digits, and the length must be 1 to 44: "123" passes, while ""
// and "12a" fail.
bool ChaveNFeAceita(const QString& chave) {
    return !chave.isEmpty() && chave.size() <= TamanhoChaveNFe &&
           std::all_of(chave.begin(), chave.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool BaixarXmlPedido(Contexto& ctx, const QString& chaveNFe) {
    const QString& url = ctx.DadosParametros.UrlDownloadXml;
    if (url.trimmed().isEmpty()) {
        ctx.ui.MsgAviso(QStringLiteral("URL de Download NÃO Definida, Entre em Contato com o Suporte!"));
        return false;
    }
    // Trimmed so that blanks around the key count neither as a missing key nor as an invalid one.
    const QString chave = chaveNFe.trimmed();
    if (chave.isEmpty()) {
        ctx.ui.MsgAviso(QStringLiteral("Esse Pedido ainda NÃO foi Faturado, Tente Novamente mais Tarde!"));
        return false;
    }
    if (!ChaveNFeAceita(chave)) {
        ctx.ui.MsgAviso(
            QStringLiteral("A Chave da NF-e Desse Pedido é Inválida (Deve Conter Apenas Números).\r"
                           "O XML Não Será Baixado. Entre em Contato com o Suporte!"));
        return false;
    }
    QString pasta;
    // The folder dialog starts at ctx.PathXmls; false means the user gave no folder, and nothing
    // is shown.
    if (!ctx.ui.EscolheDiretorio(pasta, QStringLiteral("ZUNA - Escolha o Diretório"), ctx.PathXmls, true))
        return false;
    // The key and "-NFe.xml" are appended right after the folder, so it must end with a slash.
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    // The key is appended directly to the configured address.
    if (!BaixarComProgresso(ctx, url + chave, pasta + chave + QStringLiteral("-NFe.xml"),
                            LimitesDownload::XmlNota))
        return false;
    if (ctx.ui.MsgConfirma(QStringLiteral("Deseja Abrir o Diretório Escolhido?"), true)) {
        QString erro;
        // Whether the folder opens does not change the result: the file is already stored.
        ExecutaArquivo(pasta, QString(), erro, true, &ctx.ui);
    }
    return true;
}
