#include "tests/orders/AmbientePedidos.h"

#include "db/RotinasBanco.h"
#include "net/DefineServidor.h"

#include <QDir>

// Logs a DOWNLOAD message with empty text, then runs the transfer at once with a progress callback
// that ignores both counts and returns true each time.
bool PortaPedidos::BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) {
    mensagens.push_back({"DOWNLOAD", QString()});
    transfere([](qint64, qint64) { return true; });
    return true;
}

// gtest streams std::string, so QString messages go through this.
std::string S(const QString& s) {
    return s.toStdString();
}

void AmbientePedidos::SetUp() {
    qputenv("ZUNA_ESCALA_TEMPOS_REDE", "10");
    ctx.PathSistema = banco.Pasta();
    ctx.PathXmls = banco.Pasta() + QStringLiteral("Files/Xmls/");
    // The XML folder must exist before anything writes into it.
    QDir().mkpath(ctx.PathXmls);
    dm.Ajustes.Banco.clear();
    dm.Ajustes.Biblioteca.clear();
    ASSERT_TRUE(dm.ConectaBanco()) << S(ui.Historico());
    // Port 0 is passed, so the URLs below come from UrlBase after Inicia rather than from the
    // port.
    distribuidor =
        std::make_unique<Distribuidor>(Distribuidor::Opcoes{QStringLiteral("127.0.0.1"), 0, dados.path()});
    QString erro;
    ASSERT_TRUE(distribuidor->Inicia(&erro)) << S(erro);
    ctx.URLServidor1 = ctx.URLServidor2 = distribuidor->UrlBase();
    ctx.DadosCli.CnpjWEB = QStringLiteral("99888777000166");
    ctx.DadosCli.Cod = 1234;
    ctx.DadosCli.CodVendedor = 12;
    ctx.DadosCli.NTerminal = 5;
    ctx.DadosCli.codListaPrecos = QStringLiteral("3");
    ctx.DadosCli.UF = QStringLiteral("SP");
    DefineServidor(ctx, 1);
}

void AmbientePedidos::TearDown() {
    qunsetenv("ZUNA_ESCALA_TEMPOS_REDE");
}

// An ASSERT in a void helper ends only this call, so the calling test goes on after a failed
// statement, already marked as failed.
void AmbientePedidos::Executa(const QString& sql) {
    QString erro;
    ExecuteSQL(dm, sql, erro);
    ASSERT_TRUE(erro.isEmpty()) << S(erro) << "\n" << S(sql);
}

// Values are SQL text pasted in as they are, so strings carry their own quotes ("'5'") and
// CURRENT_TIMESTAMP is evaluated. Given columns overwrite these defaults or add new ones.
void AmbientePedidos::InserePedido(int cod, const std::map<QString, QString>& colunas) {
    std::map<QString, QString> c = {{"COD_PED", QString::number(cod)},
                                    {"CODCLI", "1234"},
                                    {"NTERM_PED", "'5'"},
                                    {"DTHR_PED", "CURRENT_TIMESTAMP"},
                                    {"TOTAL_PED", "25.26"},
                                    {"STATUS_PED", "0"},
                                    {"ST_PED", "1.50"},
                                    {"CODPGTO_PED", "12"},
                                    {"CONDPGTO_PED", "'30 DIAS'"}};
    for (const auto& [k, v] : colunas)
        c[k] = v;
    QStringList nomes, valores;
    // Both lists come from one pass over the sorted map, so each name lines up with its value.
    for (const auto& [k, v] : c) {
        nomes << k;
        valores << v;
    }
    Executa("INSERT INTO PEDIDOS (" + nomes.join(", ") + ") VALUES (" + valores.join(", ") + ")");
}

void AmbientePedidos::InsereItem(int codPed, int codProd, const QString& qnt, const QString& preco,
                                 const QString& st, bool noCatalogo) {
    // Product 101 gets a PMC of 25.90, and any other product 9.99.
    if (noCatalogo)
        Executa(
            QString(
                "UPDATE OR INSERT INTO PRODUTOS (COD, NOME, STATUS, PMC) VALUES (%1, 'PRODUTO %1', 1, %2)")
                .arg(codProd)
                .arg(codProd == 101 ? "25.90" : "9.99"));
    // The multi-argument arg fills %3, %4 and %5 in turn, and %3 appears twice. Firebird therefore
    // computes SUBTOTAL_PI as quantity × price, so "2" and "25.90" give 51.80.
    Executa(QString("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI, ST_PI) "
                    "VALUES (%1, %2, %3, %4, %3 * %4, %5)")
                .arg(codPed)
                .arg(codProd)
                .arg(qnt, preco, st));
}

QString AmbientePedidos::Coluna(const QString& coluna, const QString& deOnde) {
    // Casting in SQL yields the text the database itself writes; a null comes back as the empty
    // Valor default.
    const Valor v = GetCampoSelect(dm, "SELECT CAST(" + coluna + " AS VARCHAR(60)) FROM " + deOnde, Valor());
    return v.IsNull() ? QStringLiteral("NULL") : v.AsString();
}

std::vector<RequisicaoRecebida> AmbientePedidos::Recebidas(const QString& script) const {
    std::vector<RequisicaoRecebida> r;
    for (auto& q : distribuidor->Requisicoes())
        if (q.Script() == script) r.push_back(q);
    return r;
}

QStringList AmbientePedidos::ArquivosTransferencia() const {
    return QDir(banco.Pasta()).entryList({"PED_*", "PEDI_*"}, QDir::Files);
}
