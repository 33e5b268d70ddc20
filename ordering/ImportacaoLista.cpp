/*
 * Matches the lines of a purchase list with the local catalogue, deciding each line's outcome and
 * summing the lines of the same product, without writing anything. Le reads PRODUTOS once, and
 * Adiciona indexes each product by code and by bar code key. AvaliaLista looks each line up
 * through Procura, checks that the product is listed and priced, reads the quantity, then checks
 * each product's summed total against the grid's maximum and attaches stock warnings. Its
 * Quantidades are what the import later writes.
 */
#include "ordering/ImportacaoLista.h"
#include "common/Contexto.h"
#include "db/RotinasBanco.h"
#include "ordering/CodigoBarras.h"
#include "ordering/FiltroServidor.h"
#include <QRegularExpression>
#include <QSet>

namespace {

// A quantity is a positive integer, written bare or with a zero decimal part of one or two
// places ("2", "2,0", "2.00"). "1.000" is refused: in Brazil it reads one thousand.
bool LeQuantidade(const QString& texto, int& quantidade, QString& motivo) {
    // The pattern only checks the shape: "0" matches and is refused by the positive test below,
    // and "123456" matches but is over the grid's maximum. Nine digits at most keep the 64-bit
    // conversion from overflowing.
    static const QRegularExpression formato(QStringLiteral("^(\\d{1,9})(?:[.,]0{1,2})?$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (texto.isEmpty()) {
        motivo = QStringLiteral("Linha Sem Quantidade");
        return false;
    }
    if (!m.hasMatch() || m.captured(1).toLongLong() <= 0) {
        motivo = QStringLiteral("Quantidade Não é um Inteiro Positivo");
        return false;
    }
    if (m.captured(1).toLongLong() > QuantidadeMaximaGrade) {
        motivo = QStringLiteral("Quantidade Acima de %1").arg(QuantidadeMaximaGrade);
        return false;
    }
    // After the checks above the value is at most 99999, so the int conversion cannot fail.
    quantidade = m.captured(1).toInt();
    return true;
}

// Returns null with a reason set for a malformed code, and null with an empty reason for a
// well-formed code that is not in the catalogue. AvaliaLista tells these two apart by that
// emptiness.
const ProdutoCatalogo* Procura(const LinhaLista& l, const CatalogoImportacao& catalogo, QString& motivo) {
    if (l.Codigo.isEmpty()) {
        motivo = QStringLiteral("Linha Sem Código");
        return nullptr;
    }
    if (l.Tipo == TipoCodigo::Barras) {
        if (ChaveCodigoBarras(l.Codigo).isEmpty()) {
            motivo = QStringLiteral("Código de Barras Inválido");
            return nullptr;
        }
        if (!DigitoVerificadorValido(l.Codigo)) {
            motivo = QStringLiteral("Dígito Verificador do Código de Barras Inválido");
            return nullptr;
        }
        return catalogo.PorBarras(l.Codigo);
    }
    // One to nine digits keep toInt within range, and "007" looks up product 7.
    static const QRegularExpression codigo(QStringLiteral("^\\d{1,9}$"));
    if (!codigo.match(l.Codigo).hasMatch()) {
        motivo = QStringLiteral("Código de Produto Inválido");
        return nullptr;
    }
    return catalogo.PorCodigo(l.Codigo.toInt());
}

QStringList AvisosDoProduto(const ProdutoCatalogo& p, int quantidade) {
    QStringList avisos;
    // The two stock warnings exclude each other, and QntMax counts only when positive. For
    // example, Estoque 5, QntMax 10 and quantity 12 give both "Acima do Estoque (5)" and "Acima da
    // Qnt. Máxima (10)".
    if (p.Estoque <= 0)
        avisos << QStringLiteral("Sem Estoque");
    else if (quantidade > p.Estoque)
        avisos << QStringLiteral("Acima do Estoque (%1)").arg(p.Estoque);
    if (p.QntMax > 0 && quantidade > p.QntMax)
        avisos << QStringLiteral("Acima da Qnt. Máxima (%1)").arg(p.QntMax);
    return avisos;
}

// Per-product running sum, where Linhas are indexes into the result's lines that were added to it.
struct Somatorio {
    const ProdutoCatalogo* Produto = nullptr;
    int Soma = 0;
    std::vector<size_t> Linhas;
};

} // namespace

// The position is stored instead of a pointer, so it stays valid while produtos_ grows. A bar code
// stays with its first product unless a later listed product replaces an unlisted one. For a
// repeated Cod, insert overwrites, so the last one wins.
void CatalogoImportacao::Adiciona(ProdutoCatalogo produto, const QString& codBarra) {
    const qsizetype i = qsizetype(produtos_.size());
    const QString chave = ChaveCodigoBarras(codBarra.trimmed());
    if (!chave.isEmpty()) {
        auto it = porBarras_.find(chave);
        if (it == porBarras_.end())
            porBarras_.insert(chave, i);
        else if (produto.Listado && !produtos_[size_t(*it)].Listado)
            *it = i;
    }
    porCodigo_.insert(produto.Cod, i);
    produtos_.push_back(std::move(produto));
}

const ProdutoCatalogo* CatalogoImportacao::PorCodigo(int cod) const {
    auto it = porCodigo_.constFind(cod);
    return it == porCodigo_.cend() ? nullptr : &produtos_[size_t(*it)];
}

const ProdutoCatalogo* CatalogoImportacao::PorBarras(const QString& codigo) const {
    auto it = porBarras_.constFind(ChaveCodigoBarras(codigo));
    return it == porBarras_.cend() ? nullptr : &produtos_[size_t(*it)];
}

CatalogoImportacao CatalogoImportacao::Le(Contexto& ctx, TDM& dm) {
    // The server's condition narrows the list the user sees; a product outside it is not listed.
    QSet<int> dentroDoFiltro;
    const QString& filtro = ctx.DadosCli.FiltroProd;
    // A filter that FiltroProdAceito refuses is treated like no filter, and every product with
    // STATUS 1 is listed.
    const bool comFiltro = !filtro.isEmpty() && FiltroProdAceito(filtro);
    if (comFiltro) {
        auto q = NewQRY(dm, false, false);
        q->SQL = {"SELECT COD FROM PRODUTOS WHERE STATUS = 1", FiltroProdEntreParenteses(filtro)};
        for (q->ExecQuery(); !q->Eof(); q->Next())
            dentroDoFiltro.insert(q->Fields(0).AsInteger());
    }
    CatalogoImportacao c;
    auto q = NewQRY(dm, false, false);
    q->SQL = {
        "SELECT COD, CODBARRA, NOME, FABRICANTE, ESTOQUE, QNTMAX, QNT, STATUS, PRECOFINAL FROM PRODUTOS"};
    for (q->ExecQuery(); !q->Eof(); q->Next()) {
        ProdutoCatalogo p;
        p.Cod = q->Fields(0).AsInteger();
        p.Nome = q->Fields(2).AsString().trimmed();
        p.Fabricante = q->Fields(3).AsString().trimmed();
        p.Estoque = q->Fields(4).AsInteger();
        p.QntMax = q->Fields(5).AsInteger();
        p.Qnt = q->Fields(6).AsInteger();
        p.Listado = q->Fields(7).AsInteger() == 1 && (!comFiltro || dentroDoFiltro.contains(p.Cod));
        // This is the same positive-price rule that leaves a product out of the recorded order.
        p.TemPreco = q->Fields(8).AsCurrency() > Currency();
        c.Adiciona(std::move(p), q->Fields(1).AsString());
    }
    return c;
}

ResultadoImportacao AvaliaLista(const ListaCompras& lista, const CatalogoImportacao& catalogo,
                                ModoImportacao modo) {
    ResultadoImportacao r;
    r.Linhas.reserve(lista.Linhas.size());
    std::vector<Somatorio> somas;
    QHash<int, size_t> somaDoProduto;
    for (const LinhaLista& l : lista.Linhas) {
        ResultadoLinha rl;
        rl.Numero = l.Numero;
        rl.Codigo = l.Codigo;
        rl.QuantidadeTexto = l.Quantidade;
        const ProdutoCatalogo* p = Procura(l, catalogo, rl.Motivo);
        if (p) {
            rl.Cod = p->Cod;
            rl.Nome = p->Nome;
            rl.Fabricante = p->Fabricante;
        }
        // A line not found keeps no reason from Procura. Other lines that fail keep the default
        // outcome, Recusada.
        if (!p && rl.Motivo.isEmpty()) {
            rl.Desfecho = DesfechoLinha::NaoEncontrada;
            rl.Motivo = QStringLiteral("Produto Não Encontrado");
        } else if (p && !p->Listado) {
            rl.Motivo = QStringLiteral("Produto Não Listado");
        } else if (p && !p->TemPreco) {
            rl.Motivo = QStringLiteral("Produto Sem Preço");
        } else if (p && LeQuantidade(l.Quantidade, rl.Quantidade, rl.Motivo)) {
            rl.Desfecho = DesfechoLinha::Importada;
            auto it = somaDoProduto.constFind(p->Cod);
            if (it == somaDoProduto.cend()) {
                it = somaDoProduto.insert(p->Cod, somas.size());
                somas.push_back({p, 0, {}});
            }
            Somatorio& s = somas[*it];
            if (!s.Linhas.empty()) rl.SomadaA = r.Linhas[s.Linhas.front()].Numero;
            s.Soma += rl.Quantidade;
            s.Linhas.push_back(r.Linhas.size());
        }
        r.Linhas.push_back(std::move(rl));
    }
    for (const Somatorio& s : somas) {
        // Adding starts from the quantity already typed, and replacing starts from zero. For
        // example, Qnt 4 with lines of 2 and 3 gives 9 when adding and 5 when replacing.
        const int final = (modo == ModoImportacao::Somar ? s.Produto->Qnt : 0) + s.Soma;
        // An over-limit total refuses every line of that product and leaves it out of Quantidades.
        if (final > QuantidadeMaximaGrade) {
            for (size_t i : s.Linhas) {
                r.Linhas[i].Desfecho = DesfechoLinha::Recusada;
                r.Linhas[i].Motivo =
                    QStringLiteral("Quantidade Total Acima de %1").arg(QuantidadeMaximaGrade);
            }
            continue;
        }
        r.Quantidades.push_back({s.Produto->Cod, final});
        const QStringList avisos = AvisosDoProduto(*s.Produto, final);
        for (size_t i : s.Linhas)
            r.Linhas[i].Avisos = avisos;
    }
    // The counts are taken after those refusals, and ComAvisos counts lines, not products.
    for (const ResultadoLinha& l : r.Linhas) {
        r.Importadas += l.Desfecho == DesfechoLinha::Importada;
        r.NaoEncontradas += l.Desfecho == DesfechoLinha::NaoEncontrada;
        r.Recusadas += l.Desfecho == DesfechoLinha::Recusada;
        r.ComAvisos += l.Desfecho == DesfechoLinha::Importada && !l.Avisos.isEmpty();
    }
    return r;
}

QString TextoDesfecho(DesfechoLinha desfecho) {
    switch (desfecho) {
    case DesfechoLinha::Importada:
        return QStringLiteral("Importada");
    case DesfechoLinha::NaoEncontrada:
        return QStringLiteral("Não Encontrada");
    case DesfechoLinha::Recusada:
        break;
    }
    return QStringLiteral("Recusada");
}
