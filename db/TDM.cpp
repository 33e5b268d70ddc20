/*
 * Builds the program's data module: one database connection, a read-only and a write transaction,
 * and the data sets and statements bound to them. The constructor only wires everything together
 * through DataModuleCreate. Nothing reaches the engine until ConectaBanco opens DB and starts
 * TransRead, and only then are DBPadrao and TransPadrao published for the helper routines. Data
 * sets read through TransRead and write through TransWrite, and product edits are committed right
 * after each post by the product data set's handlers.
 */
#include "db/TDM.h"
#include "common/SinaisEncerramento.h"
#include "db/StatusPedido.h"
#include <QFile>

namespace {

// Both transactions are read committed with record versions and nowait, so reads see the latest
// committed rows and a lock conflict fails at once instead of waiting. They differ only in read
// against write.
const QStringList ParamsLeitura = {"read", "nowait", "rec_version", "read_committed"};
const QStringList ParamsEscrita = {"write", "nowait", "rec_version", "read_committed"};
// The largest quantity a product line accepts; TBProdBeforePost resets anything above it.
const Currency QuantidadeMaxima = Currency::FromInt(99999);

// A data set reads through the transaction given here; one that saves edits gets its
// UpdateTransaction set separately.
void Prepara(DataSet& ds, BancoDados& db, Transacao& leitura) {
    ds.SetDatabase(&db);
    ds.Transaction = &leitura;
}

void Prepara(Consulta& q, BancoDados& db, Transacao& t) {
    q.SetDatabase(&db);
    q.Transaction = &t;
}

} // namespace

// Members are built in declaration order, DB before the transactions and data sets.
// DataModuleCreate runs only once all of them exist, since it takes their addresses.
TDM::TDM(Contexto& c)
    : ctx(c), Ajustes(AjustesBancoPadrao()), TransRead(QStringLiteral("TransRead"), ParamsLeitura),
      TransWrite(QStringLiteral("TransWrite"), ParamsEscrita), TBProd(QStringLiteral("TBProd")),
      QryPed(QStringLiteral("QryPed")), QryPedItens(QStringLiteral("QryPedItens")),
      TbCondPgto(QStringLiteral("TbCondPgto")), QryInsProd(QStringLiteral("QryInsProd")),
      QryAux(QStringLiteral("QryAux")), QryAux2(QStringLiteral("QryAux2")),
      QryExec(QStringLiteral("QryExec")), QryExec2(QStringLiteral("QryExec2")),
      QryExecPed(QStringLiteral("QryExecPed")) {
    DataModuleCreate();
}

TDM::~TDM() {
    // Handles go before the attachment; an active transaction is rolled back.
    DB.Close();
}

void TDM::DataModuleCreate() {
    // The transactions are bound to DB while it is still closed; SetDefaultDatabase refuses a
    // change once a transaction is active.
    TransRead.SetDefaultDatabase(&DB);
    TransWrite.SetDefaultDatabase(&DB);
    DB.MantemViva = [this] { ctx.ui.MantemJanelaViva(); };

    Prepara(TBProd, DB, TransRead);
    // TBProd reads in TransRead but writes in TransWrite, so an edit can be committed without
    // ending the reading transaction.
    TBProd.UpdateTransaction = &TransWrite;
    TBProd.PermiteInserir = false;
    TBProd.SelectSQL = {"SELECT * From PRODUTOS where STATUS = 1", "", "Order by DATAFINALPROMO, Nome"};
    // Only QNT and PRECOCLI are written back, and the row is found by its key as it was read
    // (:OLD_COD).
    TBProd.UpdateSQL = {"UPDATE PRODUTOS",          "SET ",  "    QNT = :QNT,",
                        "    PRECOCLI = :PRECOCLI", "WHERE", "    COD = :OLD_COD"};
    // After a post, the edited row alone is read again under the same STATUS = 1 filter.
    TBProd.RefreshSQL = {"SELECT * From PRODUTOS where(  STATUS = 1",
                         "     ) and (     PRODUTOS.COD = :OLD_COD", "     )"};
    // PRCOMST is not a column of PRODUTOS; TBProdCalcFields fills it for each row.
    TBProd.AdicionaCampoCalculado(QStringLiteral("PRCOMST"), TipoValor::Moeda);
    for (const char* campo : {"PMC", "PRECOFAB", "PRECOV", "PRECOFINAL", "PRECOCLI", "VLRST"})
        TBProd.DefineFormato(QString::fromLatin1(campo), QStringLiteral("#,0.00"));
    TBProd.DefineFormato(QStringLiteral("DESCONTO"), QStringLiteral("0.00%"));
    TBProd.DefineFormato(QStringLiteral("SITTRIB"), QStringLiteral("000"));
    TBProd.DefineFormato(QStringLiteral("QNT"), QStringLiteral("#"));
    TBProd.DefineFormato(QStringLiteral("PRCOMST"), QStringLiteral("0.00"));
    TBProd.BeforePost = [this](DataSet& ds) { TBProdBeforePost(ds); };
    TBProd.AfterPost = [this](DataSet& ds) { TBProdAfterPost(ds); };
    TBProd.OnCalcFields = &TDM::TBProdCalcFields;

    Prepara(QryPed, DB, TransRead);
    QryPed.PermiteAlterar = QryPed.PermiteInserir = false;
    QryPed.SelectSQL = {"SELECT * from PEDIDOS", "ORDER BY COD_PED"};
    QryPed.DefineFormato(QStringLiteral("DTHR_PED"), QStringLiteral("dd/mm/yy hh:mm"));
    for (const char* campo : {"TOTAL_PED", "TOTALAT_PED", "TOTALNT_PED", "ST_PED"})
        QryPed.DefineFormato(QString::fromLatin1(campo), QStringLiteral("#,##0.00"));

    Prepara(QryPedItens, DB, TransRead);
    QryPedItens.PermiteAlterar = QryPedItens.PermiteInserir = false;
    // The items of one order, chosen by :COD and joined to PRODUTOS for the product name.
    QryPedItens.SelectSQL = {
        "SELECT PI.*,",     "P.NOME",         "FROM PEDITENS PI, PRODUTOS P", "WHERE CODPROD_PI = P.COD AND",
        "CODPED_PI = :COD", "ORDER BY P.NOME"};
    QryPedItens.DefineFormato(QStringLiteral("CODPROD_PI"), QStringLiteral("00"));
    for (const char* campo : {"QNT_PI", "QNTAT_PI"})
        QryPedItens.DefineFormato(QString::fromLatin1(campo), QStringLiteral("00.##"));
    for (const char* campo : {"PRECO_PI", "PRECOAT_PI"})
        QryPedItens.DefineFormato(QString::fromLatin1(campo), QStringLiteral("0.00##"));
    for (const char* campo : {"SUBTOTAL_PI", "ST_PI"})
        QryPedItens.DefineFormato(QString::fromLatin1(campo), QStringLiteral("#,0.00"));

    Prepara(TbCondPgto, DB, TransRead);
    TbCondPgto.UpdateTransaction = &TransWrite;
    TbCondPgto.SelectSQL = {"SELECT", "    COD,", "    DESCRICAO,", "    NPCLAS,",
                            "    PM", "FROM",     "    CONDPGTO ",  "order by DESCRICAO"};
    TbCondPgto.InsertSQL = {"INSERT INTO CONDPGTO(",
                            "    COD,",
                            "    DESCRICAO,",
                            "    NPCLAS,",
                            "    PM",
                            ")",
                            "VALUES(",
                            "    :COD,",
                            "    :DESCRICAO,",
                            "    :NPCLAS,",
                            "    :PM",
                            ")"};

    // UPDATE OR INSERT updates the row with the same key (the engine matches on the primary key
    // when no MATCHING clause is given) and inserts otherwise. Since it runs in TransWrite, its
    // changes become durable only when TransWrite commits.
    Prepara(QryInsProd, DB, TransWrite);
    QryInsProd.SQL = {
        "UPDATE OR INSERT INTO PRODUTOS (COD,NOME,GRUPO,FABRICANTE, CATEGORIA, PRINCATIVO, UND, PRODREF, "
        "CODBARRA, "
        "CONTROLADO, PMC, PRECOFAB, PRECOV, PRECOFINAL, DESCONTO, SITTRIB, ESTOQUE, ESTOQUE2, STATUS, VLRST, "
        "QNTMAX, "
        "NOMECOMPLETO, DATAFINALPROMO, CODGRUPO, CODCATEGORIA, DTFOTO, CODLISTAPR, EMPROMOCAO, "
        "QUANTIDADE_DESCONTO1,DESCONTO_QUANTIDADE1, QUANTIDADE_DESCONTO2, DESCONTO_QUANTIDADE2, "
        "QUANTIDADE_DESCONTO3, "
        "DESCONTO_QUANTIDADE3, VENCIMENTO_QUANTIDADE, PERMITE_DESCONTO_FPG, UF, BASE_ICMS, "
        "ALIQ_ICMS_INTERNA, "
        "ALIQ_ICMS_EXTERNA, MVA, REDUCAO, BASE_MVA_SIMPLES, PMC_CAD, ALIQ_MVA_AJUSTADA)",
        "VALUES (:COD, :NOME,  :GRUPO, :FABRICANTE, :CATEGORIA, :PRINCATIVO, :UND, :PRODREF, :CODBARRA, "
        ":CONTROLADO, "
        ":PMC, :PRECOFAB, :PRECOV,  :PRECOFINAL, :DESCONTO, :SITTRIB, :ESTOQUE, :ESTOQUE2, :STATUS, :VLRST, "
        ":QNTMAX, "
        ":NOMECOMPLETO, :DATAFINALPROMO, :CODGRUPO, :CODCATEGORIA, :DTFOTO, :CODLISTAPR, :EMPROMOCAO, "
        ":QUANTIDADE_DESCONTO1, :DESCONTO_QUANTIDADE1, :QUANTIDADE_DESCONTO2, :DESCONTO_QUANTIDADE2, "
        ":QUANTIDADE_DESCONTO3, :DESCONTO_QUANTIDADE3, :VENCIMENTO_QUANTIDADE, :PERMITE_DESCONTO_FPG, :UF, "
        ":BASE_ICMS, :ALIQ_ICMS_INTERNA, :ALIQ_ICMS_EXTERNA, :MVA, :REDUCAO, :BASE_MVA_SIMPLES, :PMC_CAD, "
        ":ALIQ_MVA_AJUSTADA);"};

    // The two auxiliary queries read in TransRead; the three QryExec statements below write in
    // TransWrite.
    for (Consulta* q : {&QryAux, &QryAux2}) {
        Prepara(*q, DB, TransRead);
        q->AparaBrancos = true;
    }
    for (Consulta* q : {&QryExec, &QryExec2, &QryExecPed})
        Prepara(*q, DB, TransWrite);
}

QString TDM::BibliotecaCliente() const {
    // Never a library from the program folder: that folder holds files that arrive from outside
    // (archives, downloads), and a library found there would run its code inside the program.
    return Ajustes.Biblioteca;
}

bool TDM::ConectaBanco() {
    try {
        // Reconnecting closes the current attachment first.
        if (DB.Connected()) DB.Close();
        DB.LibraryName = BibliotecaCliente();
        // With no database configured, DADOS.DAT in the program's folder is opened.
        DB.DBName = Ajustes.Banco.isEmpty() ? ctx.PathSistema + QStringLiteral("DADOS.DAT") : Ajustes.Banco;
        // Only a local path can be checked for existence here; a server database is left for Open
        // to report.
        if (DB.Local() && !QFile::exists(DB.DBName)) {
            ctx.ui.MsgErro(QStringLiteral("Arquivo da Base De Dados Não Encontrado."));
            return false;
        }
        DB.UserName = Ajustes.Usuario;
        DB.Password = Ajustes.Senha;
        DB.CharSet = QStringLiteral("WIN1252");
        DB.RoleName.clear();
        DB.SQLDialect = 3;
        // Reinstala follows Open at once, so the program's own signal handlers are the ones in
        // force again.
        DB.Open();
        // The engine installs its own SIGINT and SIGTERM handlers when it starts.
        SinaisEncerramento::Reinstala();
        // DBPadrao and TransPadrao are set last, once TransRead has started, so a first connection
        // that fails anywhere above leaves them null.
        TransRead.StartTransaction();
        DBPadrao = &DB;
        TransPadrao = &TransRead;
        return true;
    } catch (const std::exception& e) {
        ctx.ui.MsgErro(QStringLiteral("Erro Ao Conectar Com Banco de Dados!Erro:") + TextoDoErro(e));
        return false;
    }
}

QString TDM::QryPedSTATUS_PEDGetText(const Valor& status) {
    // For example 2 gives "Pedido Faturado" and 7 gives an empty text.
    return status.IsNull() ? QString() : TextoStatusPedido(status.AsInteger());
}

void TDM::TBProdBeforePost(DataSet& ds) {
    // A QNT of 100000 is above 99999, so a warning is shown and QNT is set to 0 before the row is
    // saved; 99999 itself passes.
    if (ds.FieldByName(QStringLiteral("QNT")).AsCurrency() > QuantidadeMaxima) {
        ctx.ui.MsgAviso(QStringLiteral("Quant Inválida!"));
        ds.SetField(QStringLiteral("QNT"), 0);
    }
}

void TDM::TBProdAfterPost(DataSet& ds) {
    // The typed quantity is durable at once, so the order being typed survives a restart.
    TransWrite.Commit();
    // The row is then read again through RefreshSQL, so the grid shows what was saved.
    ds.Refresh();
}

// With PRECOFINAL 10.00 and VLRST 1.50, PRCOMST is 11.50.
void TDM::TBProdCalcFields(RegistroCalculado& r) {
    r.SetField(QStringLiteral("PRCOMST"), r.FieldByName(QStringLiteral("PRECOFINAL")).AsCurrency() +
                                              r.FieldByName(QStringLiteral("VLRST")).AsCurrency());
}
