// The upload records built from an order as the database and the user give it: whatever a value
// holds, a header line has exactly 36 fields and an item line 30, and no line break splits one.
#include "Verifica.h"
#include "common/Contexto.h"
#include "orders/ArquivosEnvio.h"
#include "orders/LinhasEnvio.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Any UTF-16 text, so that lone surrogates and characters outside Windows-1252 come too.
QString Texto(FuzzedDataProvider& fdp) {
    const std::string bytes = fdp.ConsumeRandomLengthString(64);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), qsizetype(bytes.size() / 2));
}

void VerificaRegistro(const QString& linha, int campos, const char* qual) {
    const QByteArray bytes = LinhaArquivoEnvio(linha);
    Verifica(!bytes.contains('\r') && !bytes.contains('\n'), QStringLiteral("%1: quebra de linha").arg(qual));
    Verifica(bytes.count('|') == campos - 1, QStringLiteral("%1: %2 campos em vez de %3: %4")
                                                 .arg(qual)
                                                 .arg(bytes.count('|') + 1)
                                                 .arg(campos)
                                                 .arg(QString::fromLatin1(bytes)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider fdp(dados, tamanho);
    TDadosCli cli;
    cli.CodVendedor = fdp.ConsumeIntegral<int>();
    cli.NTerminal = fdp.ConsumeIntegral<int>();
    cli.codListaPrecos = Texto(fdp);

    PedidoEnvio p;
    p.COD_PED = fdp.ConsumeIntegral<int>();
    p.DTHR_PED = QDateTime::fromMSecsSinceEpoch(fdp.ConsumeIntegralInRange<qint64>(0, 4102444800000));
    for (QString* campo : {&p.IDPEDIDOWEB_PED, &p.CODCLI, &p.CODPGTO_PED, &p.TOTAL_PED, &p.TOTALPEDCOMST,
                           &p.ST_PED, &p.OBS_PED})
        *campo = Texto(fdp);
    const QDateTime agora = QDateTime::fromMSecsSinceEpoch(fdp.ConsumeIntegral<qint64>());
    VerificaRegistro(LinhaPedido(p, cli, agora), 36, "pedido");

    ItemEnvio i;
    for (QString* campo : {&i.IDPEDIDOWEB_PED, &i.CODPROD_PI, &i.QNT_PI, &i.PRECO_PI, &i.SUBTOTAL_PI,
                           &i.SUBTOTALCOMST, &i.ST_PI, &i.PMC})
        *campo = Texto(fdp);
    VerificaRegistro(LinhaItemPedido(i), 30, "item");
    return 0;
}
