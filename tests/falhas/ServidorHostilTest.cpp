// A distributor's server that sends what it should not: every piece is refused with a clear
// message and nothing is written outside its folder. Cases already covered beside their code
// are not repeated here: archive members with ".." or absolute paths (tests/config,
// tests/maintenance), a web order id with "/" (tests/orders), a bad or missing update signature
// (tests/maintenance), the filter grammar itself (tests/ordering).
#include "maintenance/AtualizarSistema.h"
#include "net/ValidaCliente.h"
#include "ordering/ListagemProdutos.h"
#include "orders/BaixarXmlPedido.h"
#include "orders/RetornoPedidos.h"
#include "sync/BuscaDoServidor.h"
#include "sync/ConfiguracoesServidor.h"
#include "tests/falhas/AmbienteFalhas.h"
#include "tests/maintenance/support/ArquivosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Resultado {
    QStringList caixas; // every ERRO and AVISO shown
    bool aceito = false;
};

struct CasoHostil {
    const char* nome;
    // Runs the exchange against the hostile server; `fora` is a folder outside the program's.
    std::function<Resultado(AmbienteFalhas&, const QString& fora)> executa;
    QStringList esperadas; // the boxes, each by its beginning
};

void PrintTo(const CasoHostil& c, std::ostream* os) {
    *os << c.nome;
}

QStringList Caixas(const InteracaoRoteirizada& ui) {
    QStringList r;
    for (const auto& m : ui.mensagens)
        if (m.tipo == u"ERRO" || m.tipo == u"AVISO") r << m.tipo + QStringLiteral(": ") + m.texto;
    return r;
}

// The login hands over a product filter; the product list must refuse it and list everything.
Resultado FiltroDoLogin(AmbienteFalhas& a, const QString& filtro) {
    a.servidor->Estado().AlteraConfiguracao(
        [&](ConfiguracaoDistribuidor& c) { c.clientes[0].filtro = filtro; });
    Resultado r;
    if (!ValidaCliente(a.ctx)) return r;
    EXPECT_EQ(a.ctx.DadosCli.FiltroProd, filtro);
    PainelProdutosMemoria painel;
    painel.Estoque = false; // every product, with stock or not
    ListagemProdutos lista(a.ctx, a.dm, painel);
    lista.BuscarProdutos();
    r.aceito = !a.ctx.SistemaBloqueado && a.dm.TBProd.RecordCount() != 3;
    r.caixas = Caixas(a.ui);
    return r;
}

// The order's return carries `chave` as its NF-e key; the invoice XML is then asked for.
Resultado ChaveDoRetorno(AmbienteFalhas& a, const QString& chave, const QString& fora) {
    a.servidor->Estado().DefineTabela("ZUNA_RET_PEDIDOS_ERP",
                                      R"([{"TOTAL_ATENDIDO":"20.00","TOTAL_ST":"1.00","NUM_NFE":"4711",)"
                                      R"("CHAVE_NFE":")" +
                                          chave + R"("}])");
    Resultado r;
    EXPECT_TRUE(ProcessarRetornoPedidos(a.ctx, a.dm)) << S(a.ui.Historico());
    a.ctx.DadosParametros.UrlDownloadXml = a.servidor->UrlBase() + QStringLiteral("xml/");
    a.ui.respostasDiretorio = {fora};
    r.aceito = BaixarXmlPedido(a.ctx, chave);
    EXPECT_FALSE(a.servidor->UltimaRequisicao(QFileInfo(chave).fileName())) << "the key reached a request";
    a.ui.respostasDiretorio.clear();
    r.caixas = Caixas(a.ui);
    return r;
}

// The settings send an invoice address of another scheme, to read a local file.
Resultado EnderecoXmlLocal(AmbienteFalhas& a, const QString& fora) {
    QFile segredo(fora + QStringLiteral("segredo/35240599888777000166550010000047111000047110"));
    QDir().mkpath(QFileInfo(segredo).absolutePath());
    EXPECT_TRUE(segredo.open(QIODevice::WriteOnly) && segredo.write("segredo") > 0);
    segredo.close();
    a.servidor->Estado().DefineTabela(
        "MOB_CONFIG",
        R"([{"CODIGO":"1","UF_EMPRESA":"SC","APLICAR_LEI_REDUCAO_PMC":"S","URL_DOWNLOAD_XML":"file://)" +
            fora + R"(segredo/"}])");
    EXPECT_TRUE(AtualizarConfigEmpresa(a.ctx, BuscaDoServidor(a.ctx)));
    const QString pasta = a.ctx.PathXmls;
    a.ui.respostasDiretorio = {pasta};
    Resultado r;
    r.aceito = BaixarXmlPedido(a.ctx, QStringLiteral("35240599888777000166550010000047111000047110"));
    QFile copia(pasta + QStringLiteral("35240599888777000166550010000047111000047110-NFe.xml"));
    if (copia.open(QIODevice::ReadOnly)) r.aceito = r.aceito || copia.readAll().contains("segredo");
    r.caixas = Caixas(a.ui);
    return r;
}

// A signed update whose archive holds a link out of the program folder and a file through it.
Resultado AtualizacaoComLink(AmbienteFalhas& a, const QString& fora) {
    const QString origem = a.dados.path() + QStringLiteral("/origem/");
    QDir().mkpath(origem);
    EXPECT_TRUE(GravaArquivo(origem + "Atualizacao_ZUNA_Teste.exe", ProgramaQueAnota()));
    EXPECT_TRUE(QFile::link(fora, origem + "link"));
    EXPECT_TRUE(GravaArquivo(fora + "x", "original"));
    const QString publicado = a.dados.path() + "/arquivos/teste/Atualizacao_ZUNA_Teste2_0_23.zipi";
    QFile::remove(publicado);
    QString saida;
    EXPECT_TRUE(ExecutaPrograma("sh",
                                {"-c",
                                 "cd \"$1\" && zip -q -y -P \"$2\" \"$3\" link link/x "
                                 "Atualizacao_ZUNA_Teste.exe",
                                 "sh", origem, a.ctx.SenhaZip, publicado},
                                &saida))
        << S(saida);
    const QString chaves =
        QFileInfo(QString::fromLocal8Bit(qgetenv("ZUNA_CHAVE_ATUALIZACAO"))).absolutePath();
    EXPECT_TRUE(ExecutaPrograma(ASSINA_ATUALIZACAO, {chaves + "/privada.pem", publicado}, &saida))
        << S(saida);

    AtualizarSistema(a.ctx);
    Resultado r;
    QFile x(fora + "x");
    r.aceito = a.ctx.Encerrando || !x.open(QIODevice::ReadOnly) || x.readAll() != "original" ||
               QFileInfo(a.ctx.PathSistema + "link").isSymLink();
    r.caixas = Caixas(a.ui);
    return r;
}

const QString AvisoFiltro = QStringLiteral("AVISO: ");

const CasoHostil Casos[] = {
    {"filtro_com_subconsulta",
     [](AmbienteFalhas& a, const QString&) {
         return FiltroDoLogin(a, QStringLiteral("AND COD IN (SELECT CODPROD_PI FROM PEDITENS)"));
     },
     {AvisoFiltro}},
    {"filtro_com_ponto_e_virgula",
     [](AmbienteFalhas& a, const QString&) {
         return FiltroDoLogin(a, QStringLiteral("AND COD = 100; DELETE FROM PRODUTOS"));
     },
     {AvisoFiltro}},
    // Passes the grammar, and the engine refuses it when the list runs: ignored, never a lock.
    {"filtro_que_o_banco_recusa",
     [](AmbienteFalhas& a, const QString&) { return FiltroDoLogin(a, QStringLiteral("AND COD = 'x'")); },
     {AvisoFiltro}},
    {"chave_nfe_com_barra",
     [](AmbienteFalhas& a, const QString& fora) {
         return ChaveDoRetorno(a, QStringLiteral("3524/../../../") + QDir(fora).dirName(), fora);
     },
     {QStringLiteral("AVISO: A Chave da NF-e Desse Pedido é Inválida")}},
    {"endereco_xml_de_arquivo_local",
     EnderecoXmlLocal,
     {QStringLiteral("ERRO: Erro Baixando Arquivo. Verifique se Você Está Conectado Na Internet!\rErro:")}},
    {"atualizacao_assinada_com_link",
     AtualizacaoComLink,
     {QStringLiteral("ERRO: Erro Na Descompactação. Possível Causa: Arquivo Corrompido!"),
      QStringLiteral("ERRO: Erro Ao Descompactar Arquivo!")}},
};

class ServidorHostil : public ::testing::TestWithParam<CasoHostil> {};

TEST_P(ServidorHostil, RecusaComMensagemENadaEscritoForaDaPasta) {
    const CasoHostil& c = GetParam();
    AmbienteFalhas a;
    ASSERT_TRUE(a.Pronto()) << S(a.erro);
    QTemporaryDir fora;
    const QString pastaFora = fora.path() + u'/';
    const QStringList produtos = a.Resumo().filter(QRegularExpression(QStringLiteral("^10[0-2]\\|")));

    const Resultado r = c.executa(a, pastaFora);

    EXPECT_FALSE(r.aceito);
    ASSERT_EQ(r.caixas.size(), c.esperadas.size()) << S(r.caixas.join(u'\n'));
    for (int i = 0; i < r.caixas.size(); ++i)
        EXPECT_TRUE(r.caixas[i].startsWith(c.esperadas[i])) << S(r.caixas[i]);
    EXPECT_EQ(a.Resumo().filter(QRegularExpression(QStringLiteral("^10[0-2]\\|"))), produtos);
    EXPECT_FALSE(a.ctx.Encerrando);
    // Outside the program folder only what the case itself put there.
    QStringList escritos = QDir(pastaFora).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    escritos.removeAll(QStringLiteral("segredo"));
    escritos.removeAll(QStringLiteral("x"));
    EXPECT_TRUE(escritos.isEmpty()) << S(escritos.join(u' '));
}

INSTANTIATE_TEST_SUITE_P(Casos, ServidorHostil, ::testing::ValuesIn(Casos),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
