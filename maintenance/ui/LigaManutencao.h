#pragma once
// The support page's commands wired to the maintenance tools: btn4 and PopupSuporte (support
// tools), btnAtualizacao and PopupMenu2 (self-update). The lock leaves them usable.
#include <QtGlobal>
#include <functional>

struct ComponentesPrinc;
struct Contexto;
class QWidget;

// `selecionaServidor` runs before a requested update (none: the current server is used).
void LigaManutencao(ComponentesPrinc& c, Contexto& ctx, std::function<void(Contexto&)> selecionaServidor);

// The main window's side of the port for these tools.
void MostraBarraPrinc(ComponentesPrinc& c, bool visivel);
void PosicionaBarraPrinc(ComponentesPrinc& c, qint64 posicao, qint64 maximo);
void CursorEsperaQt(bool espera);
