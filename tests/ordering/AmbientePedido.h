#pragma once
// A product list over a fresh database, with the order buttons' confirmation on a scripted port
// and stand-ins for the steps of other layers: the update cycle (which may change the catalogue
// as the server would, then lists again) and the upload (counted).
#include "AmbienteListagem.h"
#include "db/RotinasBanco.h"
#include "ordering/ConfirmacaoPedido.h"
#include <functional>

// Runs a statement in a transaction of its own; fails the test on an error.
inline void Executa(TDM& dm, const QString& sql) {
    QString erro;
    ExecuteSQL(dm, sql, erro);
    EXPECT_TRUE(erro.isEmpty()) << qPrintable(sql) << ": " << qPrintable(erro);
}

// Conditions as the server sends them: COD, DESCRICAO, NPCLAS, PM.
struct CondicaoTeste {
    int cod;
    const char* descricao;
    int npclas;
    int pm;
};

inline void GravaCondicoes(TDM& dm, const std::vector<CondicaoTeste>& condicoes) {
    for (const CondicaoTeste& c : condicoes)
        Executa(dm,
                QStringLiteral("INSERT INTO CONDPGTO (COD, DESCRICAO, NPCLAS, PM) VALUES (%1, '%2', %3, %4)")
                    .arg(c.cod)
                    .arg(QString::fromUtf8(c.descricao))
                    .arg(c.npclas)
                    .arg(c.pm));
}

struct AmbientePedido : AmbienteListagem {
    AmbientePedido() {
        ctx.DadosCli.Cod = 4321;
        ctx.DadosCli.NTerminal = 3;
        passos.VerificaCliente = [this] { return clienteOk; };
        passos.AtualizarDadosServidor = [this](bool selecionaServidor) {
            EXPECT_TRUE(selecionaServidor);
            ++ciclos;
            if (!cicloOk) return false;
            if (noCiclo) noCiclo();
            lista.BuscarProdutos(-1, true);
            return true;
        };
        passos.EnviarPedidos = [this] {
            ++envios;
            return true;
        };
        passos.MostraPaginaProdutos = [this] { ++paginasProdutos; };
    }
    // Sets quantities directly, as typed and committed earlier, and lists all products.
    void Quantidades(const std::vector<std::pair<int, int>>& qnts) {
        for (const auto& [cod, qnt] : qnts)
            Executa(dm, QStringLiteral("UPDATE PRODUTOS SET QNT = %1 WHERE COD = %2").arg(qnt).arg(cod));
        lista.BuscarProdutos();
    }
    QStringList QuantidadesGravadas() {
        return Linhas(dm, "SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0 ORDER BY COD");
    }

    PassosPedido passos;
    ConfirmacaoPedido confirmacao{ctx, dm, lista, passos};
    bool clienteOk = true, cicloOk = true;
    std::function<void()> noCiclo;
    int ciclos = 0, envios = 0, paginasProdutos = 0;
};
