// The update cycle against the stand-in over loopback and the embedded engine: the order of its
// steps, where it stops, and the window it leaves behind. The order steps of the layer above are
// recorded here instead of run.
#include "sync/AtualizarDadosServidor.h"
#include "net/DefineServidor.h"
#include "tests/common/ImprimeQt.h"
#include "tests/sync/AmbienteSync.h"
#include "tools/demo/DadosDemo.h"
#include "tools/distribuidor/Distribuidor.h"

#include <gtest/gtest.h>

namespace {

TEST(AtualizacaoParcial, HorasInteirasDesdeAUltimaCompleta) {
    const QDateTime agora(QDate(2024, 3, 10), QTime(12, 0));
    const std::pair<QDateTime, bool> casos[] = {
        {agora.addSecs(-(3 * 3600 + 59 * 60)), true},
        {agora.addMSecs(-(4 * 3600000 - 1)), true},
        {agora.addSecs(-4 * 3600), false},
        {agora, true},
        {agora.addSecs(2 * 3600), true},
        {agora.addSecs(5 * 3600), false},
        {agora.addDays(-1), false},
        {QDateTime(), false}, // never
    };
    for (const auto& [ultima, parcial] : casos)
        EXPECT_EQ(AtualizacaoParcial(ultima, agora), parcial)
            << qPrintable(ultima.toString(Qt::ISODateWithMs));
}

// The scripted port, also telling when the window is disabled and enabled, the banner hidden and
// the status bar refreshed.
class PortaCiclo : public InteracaoRoteirizada {
  public:
    void HabilitaJanela(bool habilitada) override {
        mensagens.push_back({"JANELA", habilitada ? "habilitada" : "desabilitada"});
    }
    void EscondeAviso() override {
        InteracaoRoteirizada::EscondeAviso();
        mensagens.push_back({"ESCONDE", {}});
    }
    void AtualizaBarraStatus() override { mensagens.push_back({"BARRA", {}}); }
};

struct Ciclo;

struct Caso {
    const char* nome;
    bool selecionaServidor = false;
    std::function<void(Ciclo&)> prepara;
    bool retornos = true, envio = true;
    bool resultado = true;
    // What the window and the steps saw from the moment the window was disabled; empty = the
    // window was never touched.
    QStringList roteiro;
    QStringList tabelas;     // tables asked of the server, in order
    bool antigoFica = false; // the product of an earlier catalogue is still there
};

// A logged-in client, a catalogue of 50 products on the stand-in, and one product of an
// earlier catalogue listed in the grid.
struct Ciclo {
    Ciclo() {
        EXPECT_TRUE(servidor.Inicia());
        for (const auto& [tabela, json] : TabelasDemo(OpcoesDemo{.Produtos = 50}))
            servidor.Estado().DefineTabela(tabela, QString::fromUtf8(json));
        ctx.PathSistema = banco.Pasta();
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
        EXPECT_TRUE(dm.ConectaBanco());
        ctx.URLServidor1 = ctx.URLServidor2 = servidor.UrlBase();
        DefineServidor(ctx, 1);
        ctx.DadosCli.Cod = 4512;
        ctx.DadosCli.NTerminal = 1;
        ctx.DadosCli.UF = QStringLiteral("SC");
        GravaProduto(dm, {{"COD", Valor(999999)}, {"NOME", Valor(QStringLiteral("DE ONTEM"))}});
        dm.TBProd.SelectSQL.SetText(QStringLiteral("SELECT * FROM PRODUTOS"));
        dm.TBProd.Open();
        ui.mensagens.clear();
    }

    bool Executa(const Caso& c) {
        PassosCiclo passos;
        passos.ProcessarRetornoPedidos = [this, &c] {
            ui.mensagens.push_back({"PASSO", "retornos depois de " + Tabelas().join(',')});
            return c.retornos;
        };
        passos.EnviarPedidos = [this, &c] {
            ui.mensagens.push_back({"PASSO", "envio"});
            return c.envio;
        };
        passos.BuscarProdutos = [this] { ui.mensagens.push_back({"PASSO", "lista"}); };
        return AtualizarDadosServidor(ctx, dm, passos, c.selecionaServidor);
    }

    QStringList Tabelas() const {
        QStringList r;
        for (const RequisicaoRecebida& q : servidor.Requisicoes())
            if (q.Script() == QLatin1String("GetDadosKVMobile.php")) r << q.Campo(QStringLiteral("tabela"));
        return r;
    }

    // From the moment the window was disabled, without the steps' own progress hints.
    QStringList Roteiro() const {
        QStringList r;
        for (const auto& m : ui.mensagens)
            if (m.tipo != "DICA" || m.texto == QStringLiteral("Atualização Concluída!"))
                r << (m.tipo + ' ' + m.texto).trimmed();
        const qsizetype inicio = r.indexOf(QStringLiteral("JANELA desabilitada"));
        return inicio < 0 ? QStringList() : r.mid(inicio);
    }

    PortaCiclo ui;
    Contexto ctx{ui};
    BancoTeste banco;
    TDM dm{ctx};
    Distribuidor servidor;
};

TEST(AtualizarDadosServidor, OrdemDosPassosEOndeParam) {
    qputenv("ZUNA_ESCALA_TEMPOS_REDE", "2");
    const QStringList tabelas = {"MOB_CONFIG", "ZUNA_CONFIG", "MOB_CONDICOES_PAGAMENTO", "ZUNA_PRODUTOS"};
    const QString inicio[] = {"JANELA desabilitada", "BANNER Atualizando Dados Serv1... Aguarde!"};
    const QString fim[] = {"JANELA habilitada", "ESCONDE", "PASSO lista"};
    const QString retornos = "PASSO retornos depois de " + tabelas.join(',');
    const QStringList completo = {inicio[0], inicio[1],     retornos,
                                  "BARRA",   "PASSO envio", "DICA Atualização Concluída!",
                                  fim[0],    fim[1],        fim[2]};
    const auto ultimaCompletaHaUmaHora = [](Ciclo& c) {
        c.ctx.DadosCli.DtLastImportCompleta = QDateTime::currentDateTime().addSecs(-3600);
    };
    const Caso casos[] = {
        {"every step succeeds, full update", false, {}, true, true, true, completo, tabelas},
        {"a failed upload does not count", false, {}, true, false, true, completo, tabelas},
        {"server selected first", true, {}, true, true, true, completo, tabelas},
        {"last full update an hour ago: partial", false, ultimaCompletaHaUmaHora, true, true, true, completo,
         tabelas, true},
        {"the parameters fetch fails",
         false,
         [](Ciclo& c) { c.servidor.Estado().DefineTabela("ZUNA_CONFIG", "99 - Tabela bloqueada"); },
         true,
         true,
         false,
         {inicio[0], inicio[1], "ERRO Erro ao Validar Retorno CONFIG\rCód. Erro: 99", fim[0], fim[1], fim[2]},
         {"MOB_CONFIG", "ZUNA_CONFIG"},
         true},
        {"the order returns fail",
         false,
         {},
         false,
         true,
         false,
         {inicio[0], inicio[1], retornos, fim[0], fim[1], fim[2]},
         tabelas},
        {"the client check refuses",
         false,
         [](Ciclo& c) { c.ctx.DadosCli.NTerminal = 0; },
         true,
         true,
         false,
         {},
         {},
         true},
        {"both servers down", true, [](Ciclo& c) { c.servidor.Desliga(); }, true, true, false, {}, {}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Ciclo c;
        if (caso.prepara) caso.prepara(c);

        EXPECT_EQ(c.Executa(caso), caso.resultado);

        EXPECT_EQ(c.Roteiro(), caso.roteiro) << qPrintable(c.ui.Historico());
        EXPECT_EQ(c.Tabelas(), caso.tabelas);
        EXPECT_FALSE(c.ui.avisoVisivel);
        EXPECT_EQ(Codigos(c.dm).contains(999999), caso.antigoFica);
        // A cycle that stopped before it began leaves the grid's list as it was.
        if (caso.roteiro.isEmpty()) {
            EXPECT_TRUE(c.dm.TBProd.Active());
        }
    }
    qunsetenv("ZUNA_ESCALA_TEMPOS_REDE");
}

} // namespace
