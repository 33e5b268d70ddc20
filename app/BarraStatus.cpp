/*
 * Describes the status bar: nine panels with fixed widths, alignment and captions, plus the texts
 * drawn from the client data. Each caption panel is followed by the panel that takes the value.
 */
#include "app/BarraStatus.h"
#include "common/Contexto.h"

const std::array<PainelStatus, 9>& PaineisStatus() {
    // Built once on the first call and then returned by reference.
    static const std::array<PainelStatus, 9> paineis{{
        {100, true, u"Cod_Cliente:"},
        {50, true, u""},
        {70, true, u"Nome:"},
        {250, false, u""},
        {70, true, u"Terminal:"},
        {50, true, u""},
        {50, true, u""},
        {50, true, u""},
        {400, false, u""},
    }};
    return paineis;
}

std::array<TextoPainel, 5> TextosBarraStatus(const TDadosCli& cli) {
    return {{
        {1, QString::number(cli.Cod)},
        {3, cli.NomeCli},
        {5, QString::asprintf("%2.2d", cli.NTerminal)},
        {6, QStringLiteral("LP:") + cli.codListaPrecos},
        {7, QStringLiteral("Serv") + QString::number(cli.Servidor)},
    }};
}

QString TextoInformacoesSistema(const Contexto& ctx) {
    const auto& cli = ctx.DadosCli;
    return QStringLiteral("Serv:") + QString::number(cli.Servidor) + QStringLiteral(" - VWS=") +
           ctx.VersaoWS + QStringLiteral(" - VMI=") + cli.VersaoMin + QStringLiteral(" - VDW=") +
           cli.VersaoDown;
}
