#pragma once
// Process-wide state, owned by the process entry and passed by reference. No mutable globals:
// a test makes a fresh context and nothing leaks between tests.
#include "common/Currency.h"
#include "common/Interacao.h"
#include "common/Versao.h"
#include <QDateTime>
#include <QString>
#include <functional>

class Interacao;

struct TDadosCli {
    int Cod = 0;
    int CodVendedor = -1;
    int Servidor = 1;
    int NTerminal = 0;
    QString VersaoMin, VersaoDown;
    QString CNPJCli;
    QString CnpjWEB;
    QString Senha;
    QString PGWeb, PGWebFotos, PGDown;
    QString UF;
    QString URLDistrib, URLZunaWeb;
    QString codListaPrecos;
    QString NomeCli;
    QString NomeDistrib, FoneDistrib;
    QDateTime DtLastImportCompleta, DtLastImport; // null = never
    QString FiltroProd;
    bool AplicarST = false;
    int PrazoMedMax = 0;
    Currency VlrMinPed;
    bool CliPertenceFPopular = false;
    QString EnquadramentoCli;
};

struct TDadosParametros {
    QString UFEmpresa;
    bool AplicarLeiReducaoPMC = false;
    QString UrlDownloadXml;
    Currency ValMinPed, ValMinPcla, ValMinCompl;
    QString FraseAtend;
    bool Pode_Sem_Estoque = false;
    bool Ignorar_ListaPrCli = false;
    QString CodListaPrecoPadrao;
};

struct TDadosProxy {
    bool TemProxy = false;
    int Porta = 0;
    int Tipo = 0;
    QString Host, User, Senha;
};

struct Contexto {
    explicit Contexto(Interacao& interacao) : ui(interacao) {}
    Interacao& ui;

    TDadosCli DadosCli;
    TDadosParametros DadosParametros;
    TDadosProxy DadosProxy;

    QString IdDistribuidora = QStringLiteral("KA");
    QString TituloInstancia = QStringLiteral("ZUNA_KA");
    QString VersaoSistema = QString::fromLatin1(VersaoPrograma);
    QString VersaoWS = QString::fromLatin1(VersaoServicosWeb);
    bool ModoAtualizacao = false;

    // Folders end with "/".
    QString PathSistema, PathFiles, PathFotos, PathRetornos, PathXmls;
    // The program's files belong to a system package: the system's installer updates them.
    bool InstalacaoPacote = false;
    QString ArqTmp, ArqConfig, ArqConfigBCK;

    QString SenhaZip;    // archive password, unscrambled at run time
    QString URLServidor; // base URL of the selected server, ends with "/"
    QString URLServidor1, URLServidor2;

    // The self-update, plugged in by the process entry; the version check starts it when this
    // program is older than the server's minimum. Empty: no self-update in this process.
    std::function<void(Contexto&)> AtualizarSistema;

    bool SistemaBloqueado = false;
    bool Encerrando = false; // the program was asked to end (an update's installer runs)
    QString CodigoBloqueio;  // two digits, of the last lock; empty while not locked
    Currency TotalProdutos, TotalPedido;
    QString MsgErroSQL;

    // Locks the program until it ends. Call this rather than ui.BloqueiaSistema, so that the flag,
    // the code and the hint are the same on every front.
    void BloqueiaSistema(const QString& codigo) {
        ui.BloqueiaSistema(codigo);
        SistemaBloqueado = true;
        CodigoBloqueio = codigo;
        ui.MostraDica(QStringLiteral("Sistema Bloqueado! CodErro=") + codigo);
    }

    // Asks the program to end once the current event is done; nothing new should start meanwhile.
    void EncerraAplicacao() {
        Encerrando = true;
        ui.EncerraAplicacao();
    }
};
