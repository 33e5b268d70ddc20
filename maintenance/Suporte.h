#pragma once
// The remote-support launchers: AnyDesk, Supremo and TeamViewer, each one executable kept in the
// program folder and downloaded from the makers' https folder when missing.
#include "common/Contexto.h"

enum class FerramentaSuporte { AnyDesk, Supremo, TeamViewer };

struct DadosFerramenta {
    QString arquivoLocal;  // in PathSistema
    QString arquivoRemoto; // in the makers' download folder
    QString dicaDownload, dicaInicio;
};
const DadosFerramenta& Ferramenta(FerramentaSuporte f);

// Downloads the tool into the program folder, made executable only once it is whole. Only an
// https folder is accepted; its certificate is checked.
bool BaixarSuporte(Contexto& ctx, FerramentaSuporte f);
// Starts the tool, downloading it first when there is no executable copy.
void AbreSuporte(Contexto& ctx, FerramentaSuporte f);

void AbrirAnyDeskClick(Contexto& ctx);
void AbrirSupremo1Click(Contexto& ctx);
void AbrirTeamViwer1Click(Contexto& ctx);
// The profile's preferred tool: TeamViewer for KA, AnyDesk for every other profile.
void btn4Click(Contexto& ctx);
// Downloads the three tools again; a failure does not stop the next one.
void AtualizarSuporte1Click(Contexto& ctx);
