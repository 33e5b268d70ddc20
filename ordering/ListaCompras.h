#pragma once
// A purchase list as the pharmacy's own management system exports it (its purchase suggestion):
// one product per line, by bar code or by the distributor's product code, with a quantity. The
// layout is not configured: separator, header, columns and encoding are recognised.
#include <QByteArray>
#include <QString>
#include <vector>

enum class TipoCodigo { Barras, Produto };

struct LinhaLista {
    int Numero = 0; // line of the file, from 1
    QString Codigo; // as written, blanks trimmed
    TipoCodigo Tipo = TipoCodigo::Produto;
    QString Quantidade; // as written, blanks trimmed
};

struct ListaCompras {
    std::vector<LinhaLista> Linhas; // the product lines: no header, no blank lines
    QString Codificacao;            // "UTF-8" or "Windows-1252"
    QChar Separador;                // null: columns separated by blanks
    bool TemCabecalho = false;
};

// A list larger than this is not a purchase list (a catalogue has about 100,000 products, a
// line is well under 100 bytes).
inline constexpr qint64 TamanhoMaximoLista = 8 * 1024 * 1024;

// Reads the file; false with a message for the user (the file is unreadable, empty, binary,
// too large or holds no product line).
bool LeListaCompras(const QString& arquivo, ListaCompras& lista, QString& erro);
// The same for the file's bytes.
bool InterpretaListaCompras(const QByteArray& bytes, ListaCompras& lista, QString& erro);
