#pragma once
// The silent download: one file onto disk, progress in the main window's bar, no dialog.
#include "common/Contexto.h"
#include "maintenance/RequisicaoDownload.h"

// true when `destino` holds the whole file, with at least one byte. Otherwise no file is left at
// `destino` (an older copy included) and, with `mostraErro`, the connection error box is shown,
// with the reason when the file was too large or too slow. Never writes more than `limite`.
// `certificados`: PEM file of the https authorities to trust instead of the system's.
bool BaixarArquivo2(Contexto& ctx, const QString& origem, const QString& destino, bool mostraErro,
                    const LimiteDownload& limite, const QString& certificados = {});

inline const QString TextoErroBaixarArquivo =
    QStringLiteral("Erro Ao Baixar Arquivo!\rVerifique Sua Conexão Com a Internet.");
