#pragma once
// The self-update: download the distributor's update archive and its manifest, check the
// manifest's signature, that the archive is the one it names and that its version is newer than
// the running program, unpack the installer beside the program, start it on the program's folder
// and end.
#include "common/Contexto.h"
#include <functional>

struct NomesAtualizacao {
    QString arquivoLocal;    // PathSistema + "Atualizacao_ZUNA_" + NomeDistrib + ".zipi"
    QString instaladorLocal; // the same with ".exe"
    QString arquivoRemoto;   // PGDown + "Atualizacao_ZUNA_" + NomeDistrib + VersaoDown ("." -> "_") + ".zipi"
    QString manifestoRemoto, manifestoLocal; // the archive's manifest: its name + ".manifesto"
    QString assinaturaRemota,
        assinaturaLocal; // the manifest's detached signature: the archive's name + ".sig"
};
NomesAtualizacao NomesDaAtualizacao(const Contexto& ctx);
// " /Silent /DIR=" and the program folder in double quotes.
QString ParametrosInstalador(const Contexto& ctx);

// Downloads, verifies, unpacks and starts the update; on success the program saves and ends.
// Does nothing once the program is ending (an installer already runs). A packaged install is
// updated by the system's package manager: it only says which version an administrator must install.
void AtualizarSistema(Contexto& ctx);
// Runs the installer already in the program folder.
void AtualizarZunaLOCAL1Click(Contexto& ctx);
// A fresh server selection, then the update whatever its outcome.
void btnAtualizacaoClick(Contexto& ctx, const std::function<void(Contexto&)>& selecionaServidor);
