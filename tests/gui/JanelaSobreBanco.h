#pragma once
// The main window as the process makes it, over a fresh database copied from the template, with
// the logic's messages going to the window. Each test adds its rows and wires the pages it drives.
#include "app/PortaEncaminhada.h"
#include "app/ui/TFrmPrinc.h"
#include "db/RotinasBanco.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/support/ControlesJanela.h"
#include <QDebug>

struct JanelaSobreBanco {
    JanelaSobreBanco() {
        porta.Destino(&janela);
        ctx.PathSistema = banco.Pasta();
        dm.Ajustes.Banco.clear();
        dm.Ajustes.Biblioteca.clear();
        conectado = dm.ConectaBanco();
    }
    ~JanelaSobreBanco() { porta.Destino(nullptr); }
    JanelaSobreBanco(const JanelaSobreBanco&) = delete;
    JanelaSobreBanco& operator=(const JanelaSobreBanco&) = delete;

    void Executa(const QString& sql) {
        QString erro;
        ExecuteSQL(dm, sql, erro);
        if (!erro.isEmpty()) qWarning() << erro << sql;
    }

    PortaEncaminhada porta;
    Contexto ctx{porta};
    BancoTeste banco;
    TDM dm{ctx};
    TFrmPrinc janela{ctx, dm};
    ControlesJanela c{janela};
    bool conectado = false;
};
