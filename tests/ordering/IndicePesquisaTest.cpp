// The search answered from memory against the engine's own statement: for a table of searches in
// every mode, with and without "Apenas com Estoque" and the server's filter, the product list
// shows the same products in the same order as the statement without the index, over a
// generated catalogue (through the real catalogue update) and products made to be awkward.
#include "AmbienteListagem.h"
#include "common/Win1252.h"
#include "ordering/ModosListagem.h"
#include "ordering/PadraoPesquisa.h"
#include "sync/AtualizarProdutos.h"
#include "sync/DocumentoTabela.h"
#include "tests/common/ImprimeQt.h"
#include "tools/catalogo/GeradorCatalogo.h"
#include <gtest/gtest.h>

namespace {

// The catalogue as the update writes it, from the generator's reply.
void AtualizaCatalogo(AmbienteListagem& a, const OpcoesCatalogo& o, bool parcial) {
    const QByteArray resposta = GeraCatalogo(o);
    const BuscaTabela busca = [&resposta](const PedidoTabela& p, QByteArray& documento, QString&) {
        documento = MontaDocumentoTabela(resposta, p.Tag.toLatin1());
        return true;
    };
    ASSERT_TRUE(AtualizarProdutos(a.dm, busca, parcial)) << qPrintable(a.ui.Historico());
}

// The codes the list's statement finds without the index, in its order. The whole rows, as the
// list reads them: the engine's sort orders equal keys differently for rows of another width.
std::vector<int> PeloMotor(TDM& dm, const PesquisaProdutos& p) {
    std::vector<int> r;
    for (const QString& linha : Linhas(dm, MontaSelectProdutos(p).join('\n')))
        r.push_back(linha.section('|', 0, 0).toInt());
    return r;
}

// Products whose names try the folding, the wildcards and the ties of the order.
const std::vector<ProdutoTeste> Dificeis = {
    {900001, "AÇÚCAR MASCAVO", 5, "1.00"},
    {900002, "acucar refinado", 0, "1.00"},
    {900003, "ÁLCOOL 70% 1L", 3, "1.00"},
    {900004, "ALCOOL_GEL 500ML", 3, "1.00"},
    {900005, "PASTA D'ÁGUA", 3, "1.00"},
    {900006, "ÆON VITAMINA", 3, "1.00"},
    {900007, "STRAßE CREME", 3, "1.00"},
    {900008, "SORO 1ª LINHA", 3, "1.00"},
    {900009, "DIPIRONA SÓDICA 500MG C/10", 3, "1.00", "0", "S", 3, "7891000000009 "},
    {900010, "DIPIRONA SÓDICA 500MG C/10", 0, "1.00", "0", "S", 3, "78910009"},
    {900011, "DIPIRONA SÓDICA 500MG C/10", 4, "1.00", "0", "N", 0, "7891000000009"},
    {900012, "ÑANDU´S GOTAS", 2, "1.00"},
    {900013, "MÁSCARA N95", 0, "1.00", "0", "S", 9},
    {900014, "ÿOGA", 1, "1.00"},
};

struct Pesquisa {
    const char* texto;
};

const Pesquisa Pesquisas[] = {
    {"d"},
    {"D"},
    {"x"},
    {"dipirona"},
    {"dipirona 500"},
    {"DIPIRONA   c/10"},
    {"500 dipirona"},
    {"sodica"},
    {"SÓDICA"},
    {"acucar"},
    {"açúcar"},
    {"ÁLCOOL"},
    {"alcool gel"},
    {"70%"},
    {"%70"},
    {"dip%500"},
    {"d_p"},
    {"_"},
    {"%"},
    {"%%"},
    {"alcool_"},
    {"d'água"},
    {"'"},
    {"pasta d'"},
    {"c/10"},
    {"ÆON"},
    {"aeon"},
    {"straße"},
    {"1ª"},
    {"ñandu"},
    {"nandu´s"},
    {"mascara n95"},
    {"yoga"},
    {"zzzz"},
    {"7891000000009"},
    {"78910009"},
    {"1234567"},
    {"900001"},
    {"0000900002"},
    {"12345678901234"},
    {"99999999999999999999"},
    {""},
    {"   "},
    {"paracetamol 750"},
    {"fralda c/"},
    {"neo quimica"},
    {"cloridrato de"},
    {"hidratação"},
    {"xarope fr"},
    {"gaze 7,5x"},
    {"\"luer\""},
    {"a"},
    {"ac"},
    {"aci"},
    {"acid"},
};

// How the index hands a search to the engine: a list of codes (few found), one stretch of
// names (the first screen close together) or stretches cut at the widest gaps (too many for
// codes).
struct Narrowing {
    const char* nome;
    size_t limiteCodigos;
    int primeiraTela; // rows of the first read; 0 = everything at once
};

TEST(IndicePesquisa, ListaOsMesmosProdutosNaMesmaOrdemQueOMotor) {
    AmbienteListagem a;
    OpcoesCatalogo o;
    o.Quantidade = 3000;
    o.Hoje = QDate::currentDate();
    AtualizaCatalogo(a, o, false);
    GravaProdutos(a.dm, Dificeis);
    // A product without a name sorts before every name, outside any range of names.
    GravaProduto(a.dm, {{"COD", 900015},
                        {"NOMECOMPLETO", "DIPIRONA SEM NOME 500MG"},
                        {"ESTOQUE", 2},
                        {"PRECOFINAL", Currency::FromText("1.00")}});
    a.ctx.DadosCli.DtLastImport = QDateTime::currentDateTime();
    // Quantities typed for products without stock (they stay listed with "Apenas com Estoque").
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    const std::vector<int> listados = a.Codigos();
    for (int cod : {900002, 900010, 900013, listados[5], listados[100]})
        a.DigitaQuantidade(cod, 3);
    ASSERT_FALSE(a.ctx.SistemaBloqueado) << qPrintable(a.ui.Historico());

    int pelaMemoria = 0, casos = 0;
    auto confere = [&](const Narrowing& n, const char* filtro, const char* perfil, int modo, bool estoque) {
        a.lista.DefineLimiteCodigos(n.limiteCodigos);
        a.dm.TBProd.LinhasPrimeiraBusca = n.primeiraTela;
        a.ctx.DadosCli.FiltroProd = filtro;
        a.ctx.IdDistribuidora = perfil;
        for (const Pesquisa& s : Pesquisas) {
            a.painel.Texto = QString::fromUtf8(s.texto);
            a.painel.Modo = modo;
            a.painel.Estoque = estoque;
            a.lista.BuscarProdutos(-1, false);
            ASSERT_FALSE(a.ctx.SistemaBloqueado) << s.texto << qPrintable(a.ui.Historico());
            PesquisaProdutos p{a.painel.Texto, modo, estoque, filtro, perfil};
            const std::string caso = std::string("\"") + s.texto + "\" mode " + std::to_string(modo) +
                                     (estoque ? " stock" : "") + (*filtro ? " filter" : "") +
                                     (*perfil ? " KD" : "") + " by " + n.nome;
            EXPECT_EQ(a.Codigos(), PeloMotor(a.dm, p)) << caso;
            casos += modo != ModoPedido;
            if (a.lista.Indice().Candidatos(p, {}, 1000)) ++pelaMemoria;
        }
    };
    const Narrowing codigos{"codes", 400, 0};
    for (const char* filtro : {"", "AND ESTOQUE > 2"})
        for (const char* perfil : {"", "KD"})
            for (int modo : {ModoTodos, ModoPromocao, ModoPedido})
                for (bool estoque : {true, false})
                    // The profile only orders promotions.
                    if (!*perfil || modo == ModoPromocao) confere(codigos, filtro, perfil, modo, estoque);
    // The other two ways, where the order of names matters.
    for (const Narrowing& n : {Narrowing{"one stretch", 400, 64}, Narrowing{"stretches", 60, 0}})
        for (int modo : {ModoTodos, ModoPromocao})
            for (bool estoque : {true, false})
                confere(n, "", "", modo, estoque);
    // The index answered most searches outside "Pedido Atual"; the rest (no text, too many
    // products, unsure patterns) went to the engine as before.
    EXPECT_EQ(a.lista.Indice().Produtos(), PeloMotor(a.dm, {"", ModoTodos, false, {}, {}}).size());
    EXPECT_GT(pelaMemoria, casos * 2 / 3) << pelaMemoria << " of " << casos;
}

// The stretches handed to the engine when too many are found: never more than the engine is
// given, each found product inside one of them, products without a name said apart.
TEST(IndicePesquisa, TrechosDeNomesCobremTudoQueAchou) {
    AmbienteListagem a;
    std::vector<ProdutoTeste> produtos;
    std::vector<QByteArray> nomes;
    // Found every 7th name, then every 50th: gaps of two widths.
    for (int i = 0; i < 2000; ++i) {
        const bool alvo = i < 700 ? i % 7 == 0 : i % 50 == 0;
        nomes.push_back(
            QStringLiteral("%1 %2").arg(i, 5, 10, QChar('0')).arg(alvo ? "ALVO" : "OUTRO").toUtf8());
    }
    for (int i = 0; i < 2000; ++i)
        produtos.push_back({i + 1, nomes[size_t(i)].constData(), 1, "1.00"});
    GravaProdutos(a.dm, produtos);
    GravaProduto(a.dm, {{"COD", 5000}, {"NOMECOMPLETO", "ALVO SEM NOME"}, {"ESTOQUE", 1}});
    a.lista.AtualizaIndice();
    const IndicePesquisa& indice = a.lista.Indice();
    const PesquisaProdutos p{"alvo", ModoTodos, false, {}, {}};
    const std::optional<IndicePesquisa::Resultado> r = indice.Pesquisa(p, {}, 110, 0);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Completo);
    EXPECT_TRUE(r->Codigos.empty());
    ASSERT_LE(r->Faixas.size(), IndicePesquisa::MaxFaixas);
    // 111 found before the limit (the nameless one, 100 names 7 apart, 10 names 50 apart, the
    // last of them where the rest begins): the wider gaps are the ones cut, so the 8 found 50
    // apart before the rest are each a stretch of their own.
    ASSERT_EQ(r->Faixas.size(), IndicePesquisa::MaxFaixas);
    for (size_t i = 1; i < r->Faixas.size(); ++i)
        EXPECT_LT(r->Faixas[i - 1].second + 1, r->Faixas[i].first);
    EXPECT_EQ(r->Faixas.back().second, indice.Produtos() - 50); // "01950 ALVO"
    for (size_t i = r->Faixas.size() - 9; i + 1 < r->Faixas.size(); ++i)
        EXPECT_EQ(r->Faixas[i].first, r->Faixas[i].second) << i;
    const IndicePesquisa::FaixasDeNomes n = indice.Nomes(*r);
    EXPECT_TRUE(n.SemNome);
    // Every product the engine lists for the search lies in a stretch.
    for (const QString& nome :
         Linhas(a.dm, "SELECT NOME FROM PRODUTOS WHERE NOME IS NOT NULL AND NOMECOMPLETO LIKE '%ALVO%'")) {
        bool dentro = false;
        for (const auto& [de, ate] : n.Faixas)
            dentro = dentro || (de <= nome && nome <= ate);
        EXPECT_TRUE(dentro) << qPrintable(nome);
    }
}

// Every character of Windows-1252 in a name, against every certain one searched: the folding
// agrees with WIN_PTBR, or says it is unsure.
TEST(IndicePesquisa, DobraComoACollationDoMotor) {
    AmbienteListagem a;
    std::vector<ProdutoTeste> produtos;
    std::vector<QByteArray> nomes;
    nomes.reserve(256);
    QString caracteres;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const QString c = DeWin1252(QByteArray(1, char(b)));
        if (c.size() != 1 || c[0] == QChar::ReplacementCharacter) continue;
        caracteres += c;
        nomes.push_back(("Q" + c + "Z").toUtf8());
    }
    for (size_t i = 0; i < nomes.size(); ++i)
        produtos.push_back({int(i) + 1, nomes[i].constData(), 1, "1.00", "0", "N", 0, "", 0, ""});
    produtos.push_back({1000, "QZ", 1, "1.00", "0", "N", 0, "", 0, ""});
    GravaProdutos(a.dm, produtos);
    a.painel.Estoque = false;

    int certos = 0;
    for (QChar c : caracteres) {
        if (PadraoPesquisa::Dobra(c) == PadraoPesquisa::Incerto || QStringLiteral("%_' ").contains(c))
            continue;
        ++certos;
        a.painel.Texto = QStringLiteral("Q") + c + u'Z';
        a.lista.BuscarProdutos(-1, false);
        PesquisaProdutos p{a.painel.Texto, ModoTodos, false, {}, {}};
        ASSERT_TRUE(a.lista.Indice().Candidatos(p, {}, 1000)) << qPrintable(a.painel.Texto);
        EXPECT_EQ(a.Codigos(), PeloMotor(a.dm, p)) << qPrintable(a.painel.Texto);
    }
    EXPECT_GT(certos, 120);

    // The names in the index's order are the engine's "Order by Nome" (equal names aside).
    QStringList emOrdem;
    for (size_t i = 0; i < a.lista.Indice().Produtos(); ++i)
        emOrdem << a.lista.Indice().Nome(i);
    EXPECT_EQ(emOrdem, Linhas(a.dm, "SELECT NOME FROM PRODUTOS WHERE STATUS = 1 Order by Nome"));
}

// A catalogue update reaches the search: the index is built again from what it wrote.
TEST(IndicePesquisa, SegueAAtualizacaoDoCatalogo) {
    AmbienteListagem a;
    OpcoesCatalogo o;
    o.Quantidade = 400;
    AtualizaCatalogo(a, o, false);
    a.painel.Estoque = false;
    a.painel.Texto = "laboratorio serra";
    a.lista.BuscarProdutos(-1, false);
    const std::vector<int> antes = a.Codigos();
    ASSERT_FALSE(antes.empty());
    EXPECT_EQ(antes, PeloMotor(a.dm, {a.painel.Texto, ModoTodos, false, {}, {}}));

    // Another catalogue, under other codes: the next keystroke searches what the update wrote.
    o.PrimeiroCodigo = 5000;
    AtualizaCatalogo(a, o, false);
    a.painel.Texto = "laboratorio serr";
    a.lista.BuscarProdutos(-1, false);
    ASSERT_FALSE(a.Codigos().empty());
    EXPECT_GE(a.Codigos().front(), 5000);
    EXPECT_EQ(a.Codigos(), PeloMotor(a.dm, {a.painel.Texto, ModoTodos, false, {}, {}}));
    EXPECT_NE(a.Codigos(), antes);
    EXPECT_EQ(a.lista.Indice().Versao, a.ctx.DadosCli.DtLastImport);
}

} // namespace
