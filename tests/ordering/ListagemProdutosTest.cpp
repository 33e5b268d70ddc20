// The product list against the embedded engine: what each search and filter lists, the count
// hint, the lock, the server's filter, the letter jump and the title sort.
#include "AmbienteListagem.h"
#include "common/Tom.h"
#include "ordering/ModosListagem.h"
#include "tests/common/ImprimeQt.h"
#include "tests/ordering/AmbientePedido.h"
#include <gtest/gtest.h>

namespace {

// By name the engine lists them as 2, 1, 5, 4, 6, 3: the lower-case "dipirona gotas" and the
// accented "ÁCIDO" sort after the upper-case names, which is the order every expected list below
// follows.
const std::vector<ProdutoTeste> Catalogo = {
    {1, "DIPIRONA SODICA 500MG", 10, "2.50", "0.10", "N", 0, "7891000000001"},
    {2, "AMOXICILINA 500MG", 0, "12.00", "0", "N", 0, "7891000000002"},
    {3, "ÁCIDO ACETILSALICÍLICO 100MG", 0, "3.00", "0", "S", 30},
    {4, "MELOXICAM 15MG", 3, "8.00", "0", "S", 10, "", 5},
    {5, "LORATADINA 10MG", 7, "4.00", "0", "S", 20, "", 9},
    {6, "dipirona gotas", 0, "5.00"},
};

// One search as typed: text, mode, "Apenas com Estoque" and the codes expected in list order.
struct Caso {
    const char* nome;
    const char* texto;
    int modo;
    bool estoque;
    std::vector<int> codigos;
};

// Lets gtest print a failing case by its name instead of the struct's bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class Lista : public ::testing::TestWithParam<Caso> {};

TEST_P(Lista, ListaOsProdutosDaPesquisa) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    // Product 6 has no stock but a quantity: it stays listed with "Apenas com Estoque".
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    a.DigitaQuantidade(6, 2);

    const Caso& c = GetParam();
    a.painel.Texto = c.texto;
    a.painel.Modo = c.modo;
    a.painel.Estoque = c.estoque;
    // Besides the codes, the count hint must match, the cursor must sit on the first row (-1 when
    // nothing is listed) and the focus must move once.
    a.lista.BuscarProdutos(-1, true);
    EXPECT_EQ(a.Codigos(), c.codigos) << a.ui.Historico().toStdString();
    EXPECT_EQ(a.ui.dicaAtual, QString::number(c.codigos.size()) + " Produtos Listados");
    EXPECT_FALSE(a.ctx.SistemaBloqueado);
    EXPECT_EQ(a.dm.TBProd.Linha(), c.codigos.empty() ? -1 : 0);
    EXPECT_EQ(a.painel.Focos, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Lista,
    ::testing::Values(Caso{"todos_com_estoque", "", ModoTodos, true, {1, 5, 4, 6}},
                      Caso{"todos", "  ", ModoTodos, false, {2, 1, 5, 4, 6, 3}},
                      Caso{"duas_palavras", "dipi 500", ModoTodos, true, {1}},
                      Caso{"sem_acento_minusculas", "acido", ModoTodos, false, {3}},
                      Caso{"nome_sem_estoque_fora", "amoxi", ModoTodos, true, {}},
                      Caso{"barras_ignora_estoque", "7891000000002", ModoTodos, true, {2}},
                      Caso{"codigo_ignora_estoque", "2", ModoTodos, true, {2}},
                      Caso{"codigo_longo_nada", "78910000000021", ModoTodos, true, {}},
                      Caso{"digitos_enormes_nada", "99999999999999999999999999", ModoTodos, true, {}},
                      Caso{"promocoes_por_data", "", ModoPromocao, false, {4, 5, 3}},
                      Caso{"promocoes_com_nome", "lora", ModoPromocao, false, {5}},
                      Caso{"pedido_atual", "dipirona", ModoPedido, true, {6}}),
    [](const auto& info) { return std::string(info.param.nome); });

// With the KD profile promotions come by maximum quantity: 5 (9) before 4 (5) before 3, instead of
// the 4, 5, 3 of promocoes_por_data.
TEST(Lista, PromocoesDaEdicaoKDPorQuantidadeMaxima) {
    AmbienteListagem a;
    a.ctx.IdDistribuidora = "KD";
    GravaProdutos(a.dm, Catalogo);
    a.painel.Modo = ModoPromocao;
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.Codigos(), (std::vector<int>{5, 4, 3}));
}

// 1234 products with stock, committed together; the hint groups the thousands with a dot.
TEST(Lista, ContagemComSeparadorDeMilhar) {
    AmbienteListagem a;
    Consulta& q = a.dm.QryExec;
    q.SQL = {"INSERT INTO PRODUTOS (COD, NOME, ESTOQUE, STATUS) VALUES (:COD, :NOME, 1, 1)"};
    for (int cod = 1; cod <= 1234; ++cod) {
        q.ParamByName("COD") = cod;
        q.ParamByName("NOME") = "P" + QString::number(cod);
        q.ExecQuery();
    }
    a.dm.TransWrite.Commit();
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.ui.dicaAtual, "1.234 Produtos Listados");
}

// A locked system only shows the hint: the table is not opened and the focus does not move.
TEST(Lista, BloqueadoSoAvisa) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    a.ctx.SistemaBloqueado = true;
    a.lista.BuscarProdutos(-1, true);
    EXPECT_EQ(a.ui.dicaAtual, "Sistema Bloqueado!");
    EXPECT_FALSE(a.dm.TBProd.Active());
    EXPECT_EQ(a.painel.Focos, 0);
}

// With the connection closed the read fails: the system locks with code "02" and a single error is
// shown.
TEST(Lista, FalhaDoBancoBloqueiaCom02) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    // The database itself is gone: the list cannot be read at all.
    a.dm.DB.Close();
    a.lista.BuscarProdutos(-1, true);
    EXPECT_TRUE(a.ctx.SistemaBloqueado);
    EXPECT_EQ(a.ui.Textos("BLOQUEIO"), QStringList{"02"});
    ASSERT_EQ(a.ui.Textos("ERRO").size(), 1);
    EXPECT_TRUE(a.ui.Textos("ERRO")[0].startsWith("Erro ao Buscar Tabela de Produtos Local!\r"));
    EXPECT_EQ(a.painel.Focos, 0);
}

// Comparing COD with 'x' passes the grammar but fails in the engine; after two listings there is
// one warning and no error, and the list falls back to no filter: 1, 5 and 4 have stock.
TEST(Lista, FiltroQueOBancoRecusaEIgnoradoUmaVez) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    // Passes the grammar, fails in the engine.
    a.ctx.DadosCli.FiltroProd = "AND COD = 'x'";
    a.lista.BuscarProdutos(-1, true);
    a.lista.BuscarProdutos(-1, true);
    EXPECT_FALSE(a.ctx.SistemaBloqueado);
    EXPECT_EQ(a.ui.Textos("ERRO"), QStringList());
    ASSERT_EQ(a.ui.Textos("AVISO").size(), 1);
    EXPECT_TRUE(a.ui.Textos("AVISO")[0].startsWith("Filtro de Produtos do Servidor Ignorado!\r"));
    EXPECT_EQ(a.Codigos().size(), 3u); // the products with stock
}

TEST(Lista, FiltroDoServidor) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    GravaProdutos(a.dm, {{7, "BUSCOPAN", 5, "9.00", "0", "N", 0, "", 0, "EMS"}});
    a.painel.Estoque = false;

    // The manufacturer condition removes 7 and the list removes 2 and 3, leaving 1, 5, 4, 6 in
    // name order.
    a.ctx.DadosCli.FiltroProd = "and FABRICANTE <> 'EMS' and COD not in (2, 3)";
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.Codigos(), (std::vector<int>{1, 5, 4, 6}));

    // A top-level OR only narrows: it cannot bring back products the distributor took out of the
    // list, nor escape the search text.
    Executa(a.dm, "UPDATE PRODUTOS SET STATUS = 0 WHERE COD = 3");
    // Every product with STATUS 1 comes back, but 3, with STATUS 0, stays out despite "STATUS =
    // 0".
    a.ctx.DadosCli.FiltroProd = "AND COD = 1 OR STATUS = 0 OR 1 = 1";
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.Codigos(), (std::vector<int>{2, 7, 1, 5, 4, 6}));
    a.painel.Texto = "DIPIRONA";
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.Codigos(), (std::vector<int>{1, 6}));
    a.painel.Texto.clear();
    // Puts 3 back in the list before the next part.
    Executa(a.dm, "UPDATE PRODUTOS SET STATUS = 1 WHERE COD = 3");

    // Refused: one warning, then every listing goes on without it.
    a.ctx.DadosCli.FiltroProd = "and COD in (SELECT CODPROD_PI FROM PEDITENS)";
    a.lista.BuscarProdutos();
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.Codigos().size(), 7u);
    ASSERT_EQ(a.ui.Textos("AVISO").size(), 1);
    EXPECT_TRUE(a.ui.Textos("AVISO")[0].contains("SELECT CODPROD_PI"));
    EXPECT_FALSE(a.ctx.SistemaBloqueado);
}

TEST(Lista, PedidoAtualLimpaAPesquisaEFiltrosMudamOModo) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    a.lista.BuscarProdutos();
    a.DigitaQuantidade(1, 3);
    a.painel.Texto = "amoxi";

    // The text "amoxi" is cleared and only the product with a typed quantity is listed.
    a.lista.SelecionaFiltro(ModoPedido);
    EXPECT_EQ(a.painel.Texto, "");
    EXPECT_EQ(a.lista.FiltroAtual(), ModoPedido);
    EXPECT_EQ(a.Codigos(), std::vector<int>{1});
    EXPECT_EQ(a.painel.Focos, 1);

    // Checking the mode already checked does nothing; an unknown mode neither.
    a.lista.SelecionaFiltro(ModoPedido);
    a.lista.SelecionaFiltro(7);
    EXPECT_EQ(a.painel.Focos, 1);
    // Back in all products with the text still cleared: 1, 5 and 4, the ones with stock.
    a.lista.SelecionaFiltro(ModoTodos);
    EXPECT_EQ(a.Codigos(), (std::vector<int>{1, 5, 4}));
}

TEST(Grade, LetraSaltaParaOPrimeiroNomeOuTocaOTom) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    std::vector<std::pair<int, int>> tons;
    ObservaTons([&](int hz, int ms) { tons.emplace_back(hz, ms); });

    // Any case of the letter: 'D' lands on 1, the first D-name in list order, not on "dipirona
    // gotas".
    EXPECT_TRUE(a.lista.SaltaParaLetra('m'));
    EXPECT_EQ(a.dm.TBProd.FieldByName("COD").AsInteger(), 4);
    EXPECT_TRUE(a.lista.SaltaParaLetra('D'));
    EXPECT_EQ(a.dm.TBProd.FieldByName("COD").AsInteger(), 1);
    EXPECT_TRUE(tons.empty());

    // No name starts with 'z': the cursor stays on 1 and one 200 Hz tone of 400 ms is played; the
    // observer is cleared before the tones are compared.
    EXPECT_FALSE(a.lista.SaltaParaLetra('z'));
    EXPECT_EQ(a.dm.TBProd.FieldByName("COD").AsInteger(), 1);
    ObservaTons(nullptr);
    EXPECT_EQ(tons, (std::vector<std::pair<int, int>>{{200, 400}}));
}

TEST(Grade, TituloOrdenaEmMemoriaAteAProximaListagem) {
    AmbienteListagem a;
    GravaProdutos(a.dm, Catalogo);
    a.painel.Estoque = false;
    a.lista.BuscarProdutos();
    // By price ascending: 1 (2.50), 3 (3.00), 5 (4.00), 6 (5.00), 4 (8.00), 2 (12.00).
    a.lista.OrdenaPor("PRECOFINAL");
    EXPECT_EQ(a.Codigos(), (std::vector<int>{1, 3, 5, 6, 4, 2}));
    a.lista.OrdenaPor("PRECOFINAL"); // no descending toggle
    EXPECT_EQ(a.Codigos(), (std::vector<int>{1, 3, 5, 6, 4, 2}));
    // A new listing goes back to name order.
    a.lista.BuscarProdutos();
    EXPECT_EQ(a.Codigos(), (std::vector<int>{2, 1, 5, 4, 6, 3}));
}

} // namespace
