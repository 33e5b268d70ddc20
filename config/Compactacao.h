#pragma once
// The archive routines of the program: the configuration archives, the upload files and the
// self-update archive. Each one that works with a password uses the edition's SenhaZip.
#include "common/Contexto.h"
#include <QString>

// Packs ArqTmp (as "tmp.dat", level 1) into `arquivoZip`; true when the new archive was written.
// The old archive stays in place until the new one is complete.
bool CompactaConfiguracao(Contexto& ctx, const QString& arquivoZip, bool comSenha);
// The INI that `arquivoZip` holds as "tmp.dat", read into `ini`; true when it was read whole.
// Silent. Nothing is written: any other member of the archive is ignored, so an archive copied
// from elsewhere cannot plant a file in the program folder.
bool LeConfiguracaoArquivada(Contexto& ctx, const QString& arquivoZip, bool comSenha, QByteArray& ini);

// Extracts every member, with SenhaZip, into the archive's own folder; reports failures with MsgErro.
bool DescompactaArquivo(Contexto& ctx, const QString& arquivoZip);
// Packs `arquivo` (level 5) into `arquivoZip` and deletes `arquivo` whatever the result.
bool CompactaArquivo(Contexto& ctx, const QString& arquivo, const QString& arquivoZip, bool comSenha);
