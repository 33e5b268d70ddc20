/*
 * Builds a CSV of the import lines whose outcome is not Importada, with a header row first, and
 * writes it to a file through the common CSV helpers.
 */
#include "ordering/RelatorioImportacao.h"
#include "common/Csv.h"

QByteArray RelatorioNaoImportadas(const ResultadoImportacao& resultado) {
    QList<QStringList> linhas{{"Linha", "Código", "Quantidade", "Situação", "Motivo"}};
    for (const ResultadoLinha& l : resultado.Linhas)
        if (l.Desfecho != DesfechoLinha::Importada)
            linhas.push_back({QString::number(l.Numero), l.Codigo, l.QuantidadeTexto,
                              TextoDesfecho(l.Desfecho), l.Motivo});
    return DocumentoCsv(linhas);
}

// The success flag and the error text both come from GravaArquivoCsv. When every line was
// imported, the file holds only the header.
bool SalvaRelatorioImportacao(const ResultadoImportacao& resultado, const QString& arquivo, QString& erro) {
    return GravaArquivoCsv(arquivo, RelatorioNaoImportadas(resultado), erro);
}
