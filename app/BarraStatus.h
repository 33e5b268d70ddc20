#pragma once
// What the nine status-bar panels show.
#include <QString>
#include <array>

struct Contexto;
struct TDadosCli;

inline constexpr int PainelDica = 8;

struct PainelStatus {
    int Largura;
    bool Centralizado; // else left-aligned
    const char16_t* TextoFixo;
};

// The panels, by index: widths, alignment and fixed captions.
const std::array<PainelStatus, 9>& PaineisStatus();

struct TextoPainel {
    int Painel;
    QString Texto;
};
// Panels 1, 3, 5, 6 and 7 from the client data: code, name, terminal ("07"), price list, server.
std::array<TextoPainel, 5> TextosBarraStatus(const TDadosCli& cli);

// The information line of the "Sobre / Suporte" page.
QString TextoInformacoesSistema(const Contexto& ctx);
