#pragma once
// The remote-support launchers: AnyDesk, Supremo and TeamViewer. On Linux a tool installed on the
// system is started as it is; otherwise its Linux build, one executable kept in the program folder,
// is downloaded from the support https folder when missing.
#include "common/Contexto.h"
#include <QStringList>

enum class FerramentaSuporte { AnyDesk, Supremo, TeamViewer };

struct DadosFerramenta {
    QString nome;
    // The Linux build in PathSistema; empty when the maker has none.
    QString arquivoLocal;
    // The setting that names the Linux build in the support folder, and its default.
    const char* ajusteRemoto;
    QString arquivoRemotoPadrao;
    // Where an installed copy is looked for: names on the PATH, then absolute paths.
    QStringList instalado;
    QString dicaDownload, dicaInicio;
};
const DadosFerramenta& Ferramenta(FerramentaSuporte f);
// The Linux build's name in the support folder.
QString ArquivoRemoto(FerramentaSuporte f);
// The executable of the tool installed on the system; empty when there is none.
QString FerramentaInstalada(FerramentaSuporte f);

// Downloads the tool's Linux build into the program folder, made executable only once it is whole.
// Only an https folder is accepted; its certificate is checked.
bool BaixarSuporte(Contexto& ctx, FerramentaSuporte f);
// Starts the installed tool, or else the downloaded copy, downloading it first when there is no
// executable copy.
void AbreSuporte(Contexto& ctx, FerramentaSuporte f);

void AbrirAnyDeskClick(Contexto& ctx);
void AbrirSupremo1Click(Contexto& ctx);
void AbrirTeamViwer1Click(Contexto& ctx);
// The profile's preferred tool: TeamViewer for KA, AnyDesk for every other profile.
void btn4Click(Contexto& ctx);
// Downloads the tools that have a Linux build again; a failure does not stop the next one.
void AtualizarSuporte1Click(Contexto& ctx);
