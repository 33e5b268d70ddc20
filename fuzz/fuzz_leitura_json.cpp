// The catalogue reply as it comes from the table script (Windows-1252 bytes): the check of its
// first two characters, the wrapping into the document, and every record read as a product.
// A bad document may only end in ErroLeituraJSON, which the update shows as its error.
#include "Verifica.h"
#include "common/Contexto.h"
#include "common/InteracaoMuda.h"
#include "common/Win1252.h"
#include "net/GetDadosMySQL.h"
#include "sync/CamposProduto.h"
#include "sync/DocumentoTabela.h"
#include "sync/LeProduto.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray resposta(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QString codErro;
    const bool tabela = ValidaRetornoJSON(DeWin1252(resposta.left(2)), codErro);
    Verifica(tabela == resposta.startsWith("[{"), QStringLiteral("ValidaRetornoJSON aceitou outro início"));
    Verifica(tabela ? codErro.isEmpty() : codErro == DeWin1252(resposta.left(2)),
             QStringLiteral("código de erro diferente dos dois primeiros caracteres"));
    if (!tabela) return 0;

    const QByteArray documento = MontaDocumentoTabela(resposta, "PRODUTOS");
    Verifica(documento.startsWith("{\"PRODUTOS\":") && documento.endsWith('}'),
             QStringLiteral("documento mal montado"));
    Verifica(documento.toStdString() ==
                 DeWin1252(resposta).toUtf8().prepend("{\"PRODUTOS\":").append('}').toStdString(),
             QStringLiteral("conversão de Windows-1252 diferente da de referência"));

    static InteracaoMuda ui;
    static TDadosCli cli = [] {
        TDadosCli c;
        c.UF = QStringLiteral("SP");
        c.AplicarST = true;
        return c;
    }();
    static TDadosParametros parametros = [] {
        TDadosParametros p;
        p.UFEmpresa = QStringLiteral("SP");
        p.AplicarLeiReducaoPMC = true;
        return p;
    }();
    const AmbienteProduto amb{cli, parametros, QDate(2024, 5, 20), ui};
    try {
        TabelaJSON leitor;
        leitor.Abre(documento, "PRODUTOS");
        RegistroJSON registro(CamposProduto());
        LinhaProduto produto;
        QString codigo;
        while (leitor.Proximo(registro))
            LeProduto(registro, amb, produto, codigo);
    } catch (const ErroLeituraJSON&) {
        // A reply the update refuses with its message.
    }
    return 0;
}
