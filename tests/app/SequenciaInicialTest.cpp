// The start-up sequence in this process, as the window runs it, against the stand-in on loopback
// and a fresh database: the lock code of each failing step, the first run without a
// configuration archive, and the list shown at the end.
#include "app/CicloProcesso.h"
#include "common/Contexto.h"
#include "db/RotinasBanco.h"
#include "ordering/ListagemProdutos.h"
#include "tests/app/AmbienteInicio.h"
#include "tests/app/AmbienteTeste.h"
#include "tests/dbsupport/BancoTeste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A scripted interaction that also records grid-focus and bring-to-front requests as messages, so
// their order can be checked against the dialogs.
class PortaInicio : public InteracaoRoteirizada {
  public:
    void FocaGradeProdutos() override { mensagens.push_back({"FOCO", {}}); }
    void TrazerParaFrente() override { mensagens.push_back({"FRENTE", {}}); }
};

// The catalogue's records, changed one by one.
QByteArray MudaProdutos(const QByteArray& json, const std::function<void(QJsonObject&)>& muda) {
    // Each record is converted, changed and written back through the reference; the result is
    // compact JSON that can be served as a table.
    QJsonArray produtos = QJsonDocument::fromJson(json).array();
    for (QJsonValueRef v : produtos) {
        QJsonObject o = v.toObject();
        muda(o);
        v = o;
    }
    return QJsonDocument(produtos).toJson(QJsonDocument::Compact);
}

// The first product the catalogue lists (exported).
int PrimeiroExportado(const QByteArray& json) {
    // The code is stored as text and converted to a number; 0 means no exported product was found.
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
        if (v[QStringLiteral("EXPORTA_ZUNA")].toString() == QLatin1String("S"))
            return v[QStringLiteral("COD")].toString().toInt();
    return 0;
}

// A fresh program folder and database, and the stand-in with the client and a catalogue of 200.
struct Inicio {
    // The local server starts with the demo data, and both server variables point at it, so server
    // 1 and server 2 reach the same server.
    Inicio() {
        EXPECT_TRUE(servidor.Inicia());
        PreparaDistribuidor(servidor, demo);
        servidor1 = std::make_unique<VariavelAmbiente>("ZUNA_SERVIDOR1", servidor.UrlBase());
        servidor2 = std::make_unique<VariavelAmbiente>("ZUNA_SERVIDOR2", servidor.UrlBase());
    }

    // The client-data dialog of the first run, answered with the client's data.
    void RespondeDadosCliente() {
        // Queued answer: the first client-data dialog gets these values and returns true, meaning
        // accepted.
        ui.respostasDadosCliente.push_back([](TDadosCli& d) {
            d.Cod = 4512;
            d.CNPJCli = QStringLiteral("12345678000195");
            d.Senha = QStringLiteral("SEGREDO");
            return true;
        });
    }

    // Builds the data module and the product list wired to the memory panel, and clears TDM's
    // Banco and Biblioteca settings. It then runs the same steps the window runs: process values,
    // files and SequenciaInicial. The executable path goes unused because ZUNA_HOME is set. The
    // row count of TBProd afterwards is kept in listados.
    void Executa() {
        TDM dm(ctx);
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
        ListagemProdutos lista(ctx, dm, painel);
        // The panel's text and mode callbacks forward to the list as the window's controls would,
        // so the mode SequenciaInicial picks reaches the list.
        painel.AoMudarTexto = [&lista] { lista.EDTNomeChange(); };
        painel.AoMarcarModo = [&lista] { lista.RBTodosClick(); };
        CarregaValoresProcesso(ctx, {});
        PreparaArquivosProcesso(ctx, QStringLiteral("/sem/executavel"));
        SequenciaInicial(ctx, dm, &lista);
        listados = dm.TBProd.RecordCount();
    }

    // A quantity typed in an earlier run of the program (the catalogue update keeps it).
    void DigitaAntesDeFechar(int cod, int qnt) {
        // Opens the folder's database directly, before any Executa run, then writes the product
        // and sets its quantity, so the next run starts with an order in progress.
        BancoDaPasta b(banco.Pasta());
        EXPECT_TRUE(b.conectado);
        GravaProduto(b.dm, {{"COD", Valor(cod)}, {"NOME", Valor(QStringLiteral("DIGITADO"))}});
        QString erro;
        ExecuteSQL(b.dm, QStringLiteral("UPDATE PRODUTOS SET QNT = %1 WHERE COD = %2").arg(qnt).arg(cod),
                   erro);
        EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
    }

    BancoTeste banco;
    // Members are built in declaration order, so banco and its folder exist before ZUNA_HOME
    // points at them, and both come before ctx.
    VariavelAmbiente home{"ZUNA_HOME", banco.Pasta()};
    VariavelAmbiente escala{"ZUNA_ESCALA_TEMPOS_REDE", QStringLiteral("2")};
    std::unique_ptr<VariavelAmbiente> servidor1, servidor2;
    Distribuidor servidor;
    // The demo catalogue holds 200 products.
    const OpcoesDemo demo{.Produtos = 200};
    PortaInicio ui;
    Contexto ctx{ui};
    PainelProdutosMemoria painel;
    // This stays -1 until Executa records the row count.
    int listados = -1;
};

TEST(SequenciaInicial, CadaPassoQueFalhaBloqueiaComSeuCodigoEOsSeguintesNaoRodam) {
    struct Caso {
        const char* nome;
        std::function<void(Inicio&)> prepara;
        bool respondeDialogo;
        QString codigo;
        bool configuracaoGravada;
    };
    // Each row breaks one step. A server that is off gives 06, a missing database gives 07, and a
    // MOB_CONFIG error during the update cycle gives 12. Only the last row reaches the client-data
    // dialog, so only it answers the dialog and writes Config.dat.
    const Caso casos[] = {
        {"no server answers", [](Inicio& t) { t.servidor.Desliga(); }, false, "06", false},
        {"the database is missing", [](Inicio& t) { QFile::remove(t.banco.Arquivo()); }, false, "07", false},
        {"the update cycle fails",
         [](Inicio& t) { t.servidor.Estado().DefineTabela("MOB_CONFIG", "98 - Sem empresa"); }, true, "12",
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Inicio t;
        if (caso.prepara) caso.prepara(t);
        if (caso.respondeDialogo) t.RespondeDadosCliente();

        t.Executa();

        EXPECT_TRUE(t.ctx.SistemaBloqueado);
        EXPECT_EQ(t.ui.Textos("BLOQUEIO"), QStringList{caso.codigo}) << qPrintable(t.ui.Historico());
        EXPECT_TRUE(t.ui.respostasDadosCliente.empty()) << "the login was not reached";
        EXPECT_EQ(QFile::exists(t.banco.Pasta() + "Config.dat"), caso.configuracaoGravada);
        EXPECT_TRUE(t.ui.Textos("FOCO").isEmpty());
        // Mode 0 with no focus request shows that the list step did not run after the lock.
        EXPECT_EQ(t.painel.Modo, 0);
    }
}

TEST(SequenciaInicial, PrimeiraExecucaoSemConfiguracaoPedeOsDadosECanceladoBloqueiaSemGravar) {
    Inicio t;
    // Returning false cancels the dialog, as the user would.
    t.ui.respostasDadosCliente.push_back([](TDadosCli&) { return false; });

    t.Executa();

    EXPECT_EQ(t.ui.Textos("DADOSCLIENTE").size(), 1);
    // Cancelling gives lock 11 and shows no error message; no configuration or backup is written,
    // and GetDadosKVMobile.php is never requested.
    EXPECT_EQ(t.ui.Textos("BLOQUEIO"), QStringList{"11"});
    EXPECT_TRUE(t.ui.Textos("ERRO").isEmpty()) << qPrintable(t.ui.Historico());
    EXPECT_FALSE(QFile::exists(t.banco.Pasta() + "Config.dat"));
    EXPECT_FALSE(QFile::exists(t.banco.Pasta() + "Files/Config.BCK"));
    EXPECT_FALSE(t.servidor.UltimaRequisicao("GetDadosKVMobile.php").has_value());
}

TEST(SequenciaInicial, TerminaNaListaDoPedidoDasPromocoesOuDeTodos) {
    QByteArray catalogo;
    // A temporary Inicio is built only for its demo options, so the catalogue JSON can be searched
    // for a product code marked as exported.
    for (const auto& [tabela, json] : TabelasDemo(Inicio().demo))
        if (tabela == QLatin1String("ZUNA_PRODUTOS")) catalogo = json;
    const int digitado = PrimeiroExportado(catalogo);
    ASSERT_GT(digitado, 0);
    struct Caso {
        const char* nome;
        QByteArray produtos;
        int quantidade; // typed for `digitado` before the program was closed
        int modo;
    };
    // Mode 2 when an order was left typed, and then only that one product is listed. Mode 1 shows
    // the promotions. Mode 0 shows everything once every product's promotion fields are cleared.
    const Caso casos[] = {
        {"an order left typed", catalogo, 3, 2},
        {"no order: the promotions", catalogo, 0, 1},
        {"no promotion: everything",
         MudaProdutos(catalogo,
                      [](QJsonObject& p) {
                          p["EMPROMOCAO"] = "N";
                          p["VENCIMENTO_PROMOCAO"] = "";
                          p["DESCONTO_FINAL"] = "0";
                      }),
         0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Inicio t;
        // The catalogue table is set before the run, so the update cycle downloads this version of
        // it.
        t.servidor.Estado().DefineTabela("ZUNA_PRODUTOS", QString::fromUtf8(caso.produtos));
        // The quantity is written into the database before the run, and the catalogue update must
        // keep it.
        if (caso.quantidade) t.DigitaAntesDeFechar(digitado, caso.quantidade);
        t.RespondeDadosCliente();

        t.Executa();

        EXPECT_FALSE(t.ctx.SistemaBloqueado) << qPrintable(t.ui.Historico());
        EXPECT_EQ(t.painel.Modo, caso.modo);
        EXPECT_GT(t.listados, 0);
        if (caso.quantidade) {
            EXPECT_EQ(t.listados, 1);
        }
        // The first start's client-data dialog in front of other windows; brought to the front
        // again after the cycle, and the focus on the grid last of all.
        QStringList vistos;
        for (const auto& m : t.ui.mensagens)
            if (m.tipo == "FRENTE" || m.tipo == "FOCO" || m.tipo == "DADOSCLIENTE") vistos << m.tipo;
        EXPECT_EQ(vistos, (QStringList{"FRENTE", "DADOSCLIENTE", "FRENTE", "FOCO"}));
        EXPECT_EQ(t.ui.mensagens.back().tipo, "FOCO");
    }
}

} // namespace
