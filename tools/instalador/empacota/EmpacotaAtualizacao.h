#pragma once
// The distributor's side of the self-update: the archive the program downloads, named and
// protected as the program expects it.
#include <QString>

// The display name of the edition this build serves.
QString NomeDistribuidoraEdicao();

// Packs the files under `pastaPrograma` into a copy of `instalador` and that into the update
// archive of `versao` inside `pastaSaida`; `arquivo` is its path. false with `erro` otherwise.
bool EmpacotaAtualizacao(const QString& instalador, const QString& pastaPrograma, const QString& pastaSaida,
                         const QString& versao, QString& arquivo, QString& erro);
