#pragma once
// What `zuna --headless` may do after the start-up, besides refreshing the catalogue and sending
// waiting orders: import a purchase list into the order being typed, or write a recorded order
// as PDF or CSV.
//   --importar ARQUIVO [--somar | --substituir]
//   --pdf-pedido N ARQUIVO.pdf
//   --csv-pedido N ARQUIVO.csv
#include "ordering/ImportacaoLista.h"
#include "orders/PedidoImpresso.h"
#include <QStringList>
#include <functional>

inline constexpr char OpImportar[] = "--importar";
inline constexpr char OpSomar[] = "--somar";
inline constexpr char OpSubstituir[] = "--substituir";
inline constexpr char OpPdf[] = "--pdf-pedido";
inline constexpr char OpCsv[] = "--csv-pedido";

struct AcaoHeadless {
    enum TipoAcao { Nenhuma, Importar, PdfPedido, CsvPedido };
    TipoAcao Tipo = Nenhuma;
    QString Arquivo;
    int Pedido = 0;
    ModoImportacao Modo = ModoImportacao::Somar;
};

// The action asked for; false with the reason when the options do not make one.
bool LeAcaoHeadless(const QStringList& argumentos, AcaoHeadless& acao, QString& erro);
// True when the arguments ask for the PDF (it needs the fonts of a graphical application).
bool AcaoPedePdf(const QStringList& argumentos);

using SaidaLinha = std::function<void(const QString& linha)>;
class ListagemProdutos;
// Runs the action once the start-up went well; an import lists `lista`'s products again. The
// result lines go to `saida`, errors through the context's port. Exit code: 0 done, 1 the file
// could not be read or written.
int ExecutaAcaoHeadless(Contexto& ctx, TDM& dm, ListagemProdutos& lista, const AcaoHeadless& acao,
                        const GeradorPdfPedido& pdf, const SaidaLinha& saida);
