// A purchase list as the pharmacy's system may write it, or anything else dropped on the grid:
// read, then matched against a small catalogue. Whatever the bytes, the reader either refuses
// with a message or gives product lines in file order, and the match never imports a quantity
// the grid would refuse.
#include "Verifica.h"
#include "ordering/ImportacaoLista.h"
#include "ordering/RelatorioImportacao.h"

#include <cstddef>
#include <cstdint>

namespace {

CatalogoImportacao Catalogo() {
    CatalogoImportacao c;
    c.Adiciona({11, QStringLiteral("AMOXICILINA"), QStringLiteral("EMS"), 10, 0, 0, true, true},
               QStringLiteral("7891234567895"));
    c.Adiciona({12, QStringLiteral("BUSCOPAN"), QStringLiteral("BOEHRINGER"), 0, 5, 99990, true, true},
               QStringLiteral("96385074"));
    c.Adiciona({13, QStringLiteral("FORA"), QString(), 10, 0, 0, false, true},
               QStringLiteral("0007891000100103"));
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const CatalogoImportacao catalogo = Catalogo();
    ListaCompras lista;
    QString erro;
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    if (!InterpretaListaCompras(bytes, lista, erro)) {
        Verifica(!erro.isEmpty() && lista.Linhas.empty(),
                 QStringLiteral("recusa sem mensagem ou com linhas"));
        return 0;
    }
    Verifica(!lista.Linhas.empty(), QStringLiteral("lista aceita sem linhas"));
    int anterior = 0;
    for (const LinhaLista& l : lista.Linhas) {
        Verifica(l.Numero > anterior, QStringLiteral("linhas fora de ordem"));
        anterior = l.Numero;
    }
    for (ModoImportacao modo : {ModoImportacao::Somar, ModoImportacao::Substituir}) {
        const ResultadoImportacao r = AvaliaLista(lista, catalogo, modo);
        Verifica(r.Importadas + r.NaoEncontradas + r.Recusadas == r.Total() &&
                     r.Total() == int(lista.Linhas.size()),
                 QStringLiteral("contagens não somam as linhas"));
        for (const QuantidadeImportada& q : r.Quantidades)
            Verifica(q.Quantidade > 0 && q.Quantidade <= QuantidadeMaximaGrade && q.Cod != 13,
                     QStringLiteral("quantidade importada que a grade recusaria"));
        for (const ResultadoLinha& l : r.Linhas)
            Verifica(l.Desfecho == DesfechoLinha::Importada || !l.Motivo.isEmpty(),
                     QStringLiteral("linha não importada sem motivo"));
        Verifica(RelatorioNaoImportadas(r).startsWith("\xEF\xBB\xBF"), QStringLiteral("relatório sem BOM"));
    }
    return 0;
}
