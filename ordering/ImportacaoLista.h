#pragma once
// A purchase list matched against the local catalogue: the outcome of every line, before
// anything is written, and the quantities that "Importar" writes.
#include "ordering/ListaCompras.h"
#include <QHash>
#include <QStringList>
#include <vector>

struct Contexto;
class TDM;

// Adding to what is typed, or the list becoming the order being typed.
enum class ModoImportacao { Somar, Substituir };

enum class DesfechoLinha { Importada, NaoEncontrada, Recusada };

struct ResultadoLinha {
    int Numero = 0;
    QString Codigo, QuantidadeTexto;
    DesfechoLinha Desfecho = DesfechoLinha::Recusada;
    QString Motivo;     // why it is not imported
    int Quantidade = 0; // the line's own quantity, when it is a positive integer
    int Cod = 0;        // the product found
    QString Nome, Fabricante;
    int SomadaA = 0;    // the earlier line of the same product this one is added to
    QStringList Avisos; // what the confirmation will point out later (no stock, over QntMax)
};

struct QuantidadeImportada {
    int Cod = 0;
    int Quantidade = 0; // what QNT becomes
};

struct ResultadoImportacao {
    std::vector<ResultadoLinha> Linhas;
    std::vector<QuantidadeImportada> Quantidades; // one per product, lines summed
    int Importadas = 0, NaoEncontradas = 0, Recusadas = 0, ComAvisos = 0;
    int Total() const { return int(Linhas.size()); }
};

struct ProdutoCatalogo {
    int Cod = 0;
    QString Nome, Fabricante;
    int Estoque = 0, QntMax = 0, Qnt = 0;
    bool Listado = true;  // STATUS 1 and within the server's condition of the product list
    bool TemPreco = true; // the recording leaves products without a price out
};

// The catalogue as the import looks products up: by product code and by bar code (leading
// zeros ignored). A bar code shared by several products finds a listed one first.
class CatalogoImportacao {
  public:
    // Reads PRODUTOS through the read transaction; throws ErroBanco.
    static CatalogoImportacao Le(Contexto& ctx, TDM& dm);

    void Adiciona(ProdutoCatalogo produto, const QString& codBarra);
    const ProdutoCatalogo* PorCodigo(int cod) const;
    const ProdutoCatalogo* PorBarras(const QString& codigo) const;
    qsizetype Tamanho() const { return qsizetype(produtos_.size()); }

  private:
    std::vector<ProdutoCatalogo> produtos_;
    QHash<int, qsizetype> porCodigo_;
    QHash<QString, qsizetype> porBarras_;
};

// The largest quantity the product grid accepts.
inline constexpr int QuantidadeMaximaGrade = 99999;

ResultadoImportacao AvaliaLista(const ListaCompras& lista, const CatalogoImportacao& catalogo,
                                ModoImportacao modo);

// "Importada", "Não Encontrada" or "Recusada".
QString TextoDesfecho(DesfechoLinha desfecho);
