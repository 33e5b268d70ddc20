#pragma once
// The program folder and the files kept beside it.
#include <QString>

struct Contexto;

// The program folder: ZUNA_HOME when set, else the executable's folder; ends in "/".
QString PastaSistema(const QString& pastaExecutavel);
// Sets PathSistema and the paths under it and creates Files/Retornos, Files/Fotos and Files/Xmls.
// false when a folder could not be made.
bool DefineCaminhos(Contexto& ctx, const QString& pastaExecutavel);
// Deletes the exchange files the catalogue and parameter downloads leave in PathFiles.
void ApagaArquivosTemporarios(const Contexto& ctx);
// Files/<distributor>.cfg, section CONFIG, NOME = the distributor's name; errors are ignored.
void GravaIniDistribuidora(const Contexto& ctx);
