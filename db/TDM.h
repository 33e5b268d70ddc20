#pragma once
// The data module: the connection DB, the shared transactions, the data sets and statements
// that the rest of the program uses, and the state of the database helper routines.
// One instance per process, created first; it ends (and disconnects) with the process.
#include "common/Contexto.h"
#include "db/AjustesBanco.h"
#include "db/Consulta.h"
#include "db/DataSet.h"
#include <functional>

class TDM {
  public:
    explicit TDM(Contexto& ctx);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    Contexto& ctx;
    AjustesBanco Ajustes;

    BancoDados DB;
    Transacao TransRead;
    Transacao TransWrite;

    DataSet TBProd;
    DataSet QryPed;
    DataSet QryPedItens;
    DataSet TbCondPgto;

    Consulta QryInsProd;
    Consulta QryAux, QryAux2;
    Consulta QryExec, QryExec2, QryExecPed;

    // Defaults of the helper routines (NewQRY, ExecuteSQL, ...), set by ConectaBanco, and the
    // numbers that name their statements and transactions.
    BancoDados* DBPadrao = nullptr;
    Transacao* TransPadrao = nullptr;
    uint64_t ContQRY = 0;
    uint64_t ContTrans = 0;

    // Opens DADOS.DAT (or the configured server database) and starts TransRead. Shows its own
    // error box and answers false on failure.
    bool ConectaBanco();
    // The status text shown for STATUS_PED in the order grid; NULL shows nothing.
    static QString QryPedSTATUS_PEDGetText(const Valor& status);

  private:
    void DataModuleCreate();
    void TBProdBeforePost(DataSet& ds);
    void TBProdAfterPost(DataSet& ds);
    static void TBProdCalcFields(RegistroCalculado& r);
    QString BibliotecaCliente() const;
};
