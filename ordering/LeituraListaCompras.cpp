/*
 * Turns a purchase list file into product lines without any configured layout. LeListaCompras
 * reads at most one byte past the size limit and hands the bytes to InterpretaListaCompras. That
 * function rejects oversized, blank or binary input, decodes the text and keeps the nonblank lines
 * with their file line numbers. It then detects the separator from a sample and decides whether
 * the first line is a header. Each remaining line is read either by the header's columns or by
 * position, and its code is then classed as a bar code or a product code.
 */
#include "common/Texto.h"
#include "common/Verificacoes.h"
#include "common/Win1252.h"
#include "ordering/ListaCompras.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <array>
#include <optional>

namespace {

// Only the first 50 nonblank lines, the header among them, vote on the separator; later lines are
// not looked at for it.
constexpr int LinhasAmostra = 50;

QString MensagemTamanho() {
    return QStringLiteral("O Arquivo é Grande Demais para uma Lista de Compras (Máximo de %1 MB).")
        .arg(TamanhoMaximoLista / (1024 * 1024));
}

// Control bytes other than line ends and tabs do not occur in a text list; a NUL never does
// (UTF-16 files and spreadsheets' binary formats have them everywhere).
bool PareceBinario(const QByteArray& bytes) {
    // The input is binary when such controls are more than 1% of the bytes: of 1,000 bytes, 11
    // controls make it binary and 10 do not, since 1,000 is not above 1,000.
    qsizetype controles = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) return true;
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != '\f') ++controles;
    }
    return controles * 100 > bytes.size();
}

QString Decodifica(const QByteArray& bytes, QString& codificacao) {
    // A byte-order mark settles on UTF-8 and is dropped. Otherwise a stateless decoder tries UTF-8
    // over the whole text, and a single invalid sequence makes the whole file Windows-1252; the
    // out parameter names the one chosen.
    codificacao = QStringLiteral("UTF-8");
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError()) return texto;
    codificacao = QStringLiteral("Windows-1252");
    return DeWin1252(bytes);
}

QString SemAspas(QString campo) {
    campo = campo.trimmed();
    // Only a field quoted at both ends loses its quotes; inside, doubled quotes become one and
    // blanks are trimmed again, so "a ""b""" becomes a "b". A lone quote, of size 1, stays as it
    // is.
    if (campo.size() >= 2 && campo.front() == u'"' && campo.back() == u'"')
        campo =
            campo.mid(1, campo.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")).trimmed();
    return campo;
}

// A CSV line: a field in double quotes may hold the separator.
QStringList DivideLinha(const QString& linha, QChar separador) {
    QStringList campos;
    // A null separator splits on runs of blanks and drops empty pieces; quotes do not protect
    // blanks here, and each piece is unquoted on its own.
    if (separador.isNull()) {
        static const QRegularExpression brancos(QStringLiteral("\\s+"));
        for (const QString& c : linha.split(brancos, Qt::SkipEmptyParts))
            campos << SemAspas(c);
        return campos;
    }
    QString atual;
    bool entreAspas = false;
    for (QChar c : linha) {
        // Each quote toggles the state, so a doubled quote inside a quoted field toggles twice and
        // stays inside; the quotes are kept in the field for SemAspas to remove.
        if (c == u'"') entreAspas = !entreAspas;
        if (c == separador && !entreAspas) {
            campos << SemAspas(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field is always added, so "a;b;" gives three fields, the last one empty, and any
    // line gives at least one field.
    campos << SemAspas(atual);
    return campos;
}

// Columns separated by blanks with quantities written "2,0": every comma sits between digits.
bool VirgulaDecimalEntreBrancos(const QString& linha) {
    // A comma next to a non-digit or at either end of the line means commas separate fields:
    // "7891234 2,0" passes both tests, while "A,B" fails the first.
    static const QRegularExpression virgulaSolta(QStringLiteral("\\D,|,\\D|^,|,$"));
    static const QRegularExpression brancos(QStringLiteral("\\S\\s+\\S"));
    return !virgulaSolta.match(linha.trimmed()).hasMatch() && brancos.match(linha.trimmed()).hasMatch();
}

// The first separator that splits most sample lines into two or more fields; none (blanks)
// when no candidate does.
QChar DetectaSeparador(const std::vector<std::pair<int, QString>>& linhas) {
    const qsizetype amostra = std::min<qsizetype>(qsizetype(linhas.size()), LinhasAmostra);
    for (QChar candidato : {QChar(u';'), QChar(u'\t'), QChar(u'|'), QChar(u',')}) {
        qsizetype com = 0, decimais = 0;
        for (qsizetype i = 0; i < amostra; ++i) {
            const QString& l = linhas[size_t(i)].second;
            if (!l.contains(candidato)) continue;
            ++com;
            if (candidato == u',' && VirgulaDecimalEntreBrancos(l)) ++decimais;
        }
        // A candidate wins when at least 80% of the sample holds it: of 10 lines, 8 are enough and
        // 7 are not. Only the comma can give way to blanks, when every line holding it looks like
        // decimals between blank-separated columns. Because of the candidate order, a semicolon
        // file with decimal commas picks the semicolon. An empty sample returns null at the first
        // candidate.
        if (com * 10 >= amostra * 8) return decimais == com ? QChar() : candidato;
    }
    return {};
}

QString NomeNormalizado(const QString& campo) {
    // Punctuation and underscores become blanks and runs of blanks collapse, so "Cod_Barras" and
    // "cod. barras" both reach "COD BARRAS".
    QString t = RemoveAcentos(campo).toUpper();
    for (QChar& c : t)
        if (!c.isLetterOrNumber()) c = u' ';
    return t.simplified();
}

enum class Papel { Nenhum, Barras, Codigo, Quantidade };

Papel PapelDoCabecalho(const QString& campo) {
    static const QStringList barras = {"EAN",
                                       "EAN13",
                                       "EAN 13",
                                       "GTIN",
                                       "CODBARRA",
                                       "CODBARRAS",
                                       "COD BARRA",
                                       "COD BARRAS",
                                       "CODIGO DE BARRAS",
                                       "CODIGO DE BARRA",
                                       "CODIGO BARRAS",
                                       "CODIGO BARRA",
                                       "BARRAS"};
    static const QStringList codigos = {"CODIGO",           "COD", "CODPROD", "COD PROD", "CODIGO PRODUTO",
                                        "CODIGO DO PRODUTO"};
    static const QStringList quantidades = {"QTD", "QTDE", "QUANTIDADE", "QNT", "QUANT"};
    // The whole normalised field must match a list entry; "QTD PEDIDA" has no role.
    const QString nome = NomeNormalizado(campo);
    if (barras.contains(nome)) return Papel::Barras;
    if (codigos.contains(nome)) return Papel::Codigo;
    if (quantidades.contains(nome)) return Papel::Quantidade;
    return Papel::Nenhum;
}

struct Colunas {
    std::optional<qsizetype> barras, codigo, quantidade;
    // Header columns are used only when the header names a code column of either kind and a
    // quantity column.
    bool Reconhecidas() const { return (barras || codigo) && quantidade; }
};

Colunas ColunasDoCabecalho(const QStringList& campos) {
    // When a role appears in several columns, the leftmost one wins.
    Colunas c;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        switch (PapelDoCabecalho(campos[i])) {
        case Papel::Barras:
            if (!c.barras) c.barras = i;
            break;
        case Papel::Codigo:
            if (!c.codigo) c.codigo = i;
            break;
        case Papel::Quantidade:
            if (!c.quantidade) c.quantidade = i;
            break;
        case Papel::Nenhum:
            break;
        }
    }
    return c;
}

bool SemDigitos(const QString& linha) {
    for (QChar c : linha)
        if (c.isDigit()) return false;
    return true;
}

// Without a header the quantity is the last column and the code the first column of digits
// before it (a name may come between or before them).
LinhaLista LinhaPorPosicao(const QStringList& campos) {
    LinhaLista l;
    if (campos.isEmpty()) return l;
    const qsizetype ultima = campos.size() - 1;
    // When no field before the last passes SoNumeros, the first field is the code, whatever it
    // holds. In "DIPIRONA;7891234567890;3" the code is field 1 and the quantity is "3"; in
    // "123;DIPIRONA;2" the code is field 0.
    qsizetype codigo = 0;
    for (qsizetype i = 0; i < ultima; ++i)
        if (SoNumeros(campos[i])) {
            codigo = i;
            break;
        }
    l.Codigo = campos[codigo];
    // A single field is taken as a code with no quantity.
    if (ultima > 0) l.Quantidade = campos[ultima];
    return l;
}

LinhaLista LinhaPorCabecalho(const QStringList& campos, const Colunas& c) {
    auto campo = [&](const std::optional<qsizetype>& i) {
        // A line shorter than the header gives empty text for the columns it lacks.
        return i && *i < campos.size() ? campos[*i] : QString();
    };
    LinhaLista l;
    l.Quantidade = campo(c.quantidade);
    const QString barras = campo(c.barras);
    // A filled bar code column wins over the product code column; with neither filled, the code is
    // empty.
    if (!barras.isEmpty()) {
        l.Codigo = barras;
        l.Tipo = TipoCodigo::Barras;
    } else {
        l.Codigo = campo(c.codigo);
    }
    return l;
}

// A code is a bar code when its column says so or, as in the product search, when it has 8 or
// more digits (the distributor's product codes are shorter).
void ClassificaCodigo(LinhaLista& l) {
    if (l.Tipo == TipoCodigo::Barras) return;
    // Only codes SoNumeros accepts are promoted: "12345678" becomes a bar code, while "1234567"
    // stays a product code.
    if (SoNumeros(l.Codigo) && l.Codigo.size() >= 8) l.Tipo = TipoCodigo::Barras;
}

} // namespace

bool InterpretaListaCompras(const QByteArray& bytes, ListaCompras& lista, QString& erro) {
    // The list is cleared first, so a failure keeps no lines of an earlier list. The last failure
    // below comes after Codificacao, Separador and TemCabecalho are already set.
    lista = {};
    // Bytes read by LeListaCompras hold at most one byte past the limit, so a larger file lands
    // here with exactly that size.
    if (bytes.size() > TamanhoMaximoLista) {
        erro = MensagemTamanho();
        return false;
    }
    if (bytes.trimmed().isEmpty()) {
        erro = QStringLiteral("O Arquivo Está Vazio.");
        return false;
    }
    if (PareceBinario(bytes)) {
        erro = QStringLiteral("O Arquivo Não é uma Lista de Texto (CSV ou TXT).");
        return false;
    }
    const QString texto = Decodifica(bytes, lista.Codificacao);

    std::vector<std::pair<int, QString>> linhas;
    int numero = 0;
    // Every line, blank ones included, advances the number, so Numero is the file's line counted
    // from 1; a trailing CR is chopped for CRLF files.
    for (QStringView linha : QStringView(texto).split(u'\n')) {
        ++numero;
        if (linha.endsWith(u'\r')) linha.chop(1);
        if (!linha.trimmed().isEmpty()) linhas.emplace_back(numero, linha.toString());
    }
    lista.Separador = DetectaSeparador(linhas);

    Colunas colunas;
    size_t primeira = 0;
    if (!linhas.empty()) {
        const QString& cabecalho = linhas.front().second;
        colunas = ColunasDoCabecalho(DivideLinha(cabecalho, lista.Separador));
        // The first line is a header when it names its columns or holds no digit at all. An
        // unrecognised header is still skipped, and the other lines are then read by position.
        lista.TemCabecalho = colunas.Reconhecidas() || SemDigitos(cabecalho);
        if (lista.TemCabecalho) primeira = 1;
    }
    lista.Linhas.reserve(linhas.size() - primeira);
    for (size_t i = primeira; i < linhas.size(); ++i) {
        const QStringList campos = DivideLinha(linhas[i].second, lista.Separador);
        // Lines whose fields are all empty, such as ";;;", are dropped; the lines kept still carry
        // their own file line numbers.
        if (std::all_of(campos.begin(), campos.end(), [](const QString& c) { return c.isEmpty(); })) continue;
        LinhaLista l = colunas.Reconhecidas() ? LinhaPorCabecalho(campos, colunas) : LinhaPorPosicao(campos);
        l.Numero = linhas[i].first;
        ClassificaCodigo(l);
        lista.Linhas.push_back(std::move(l));
    }
    if (lista.Linhas.empty()) {
        erro = QStringLiteral("O Arquivo Não Tem Nenhuma Linha de Produto.");
        return false;
    }
    return true;
}

bool LeListaCompras(const QString& arquivo, ListaCompras& lista, QString& erro) {
    lista = {};
    const QFileInfo info(arquivo);
    const QString nome = info.fileName();
    // A folder, a device or a pipe is no list; opening a pipe would wait for a writer.
    if (info.exists() && !info.isFile()) {
        erro = QStringLiteral("O Caminho ") + nome + QStringLiteral(" Não é um Arquivo Comum.");
        return false;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não Foi Possível Abrir o Arquivo ") + nome + QStringLiteral("\rErro: ") +
               f.errorString();
        return false;
    }
    // A device or a pipe has no size; reading one byte over the limit tells either way.
    const QByteArray bytes = f.read(TamanhoMaximoLista + 1);
    // A read error fails the whole list instead of interpreting the part already read.
    if (f.error() != QFileDevice::NoError) {
        erro = QStringLiteral("Não Foi Possível Ler o Arquivo ") + nome + QStringLiteral("\rErro: ") +
               f.errorString();
        return false;
    }
    return InterpretaListaCompras(bytes, lista, erro);
}
