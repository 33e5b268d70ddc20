#pragma once
// The program folder and the files kept beside it.
#include <QString>

struct Contexto;

// The empty database a system package ships beside the program, copied into each user's folder.
inline constexpr char BancoVazioPacote[] = "DADOS.DAT.vazio";

// A packaged install: the executable's folder holds the packaged empty database, or the user
// cannot write there.
bool InstalacaoPacote(const QString& pastaExecutavel);
// The program folder, ending in "/": ZUNA_HOME when set; for a packaged install a folder of the
// user's under the XDG data folder; else the executable's folder.
QString PastaSistema(const QString& pastaExecutavel);
// Sets PathSistema and the paths under it and creates Files/Retornos, Files/Fotos and Files/Xmls;
// a program folder with no DADOS.DAT gets a copy of the packaged empty database when there is one.
// false when a folder or the database could not be made.
bool DefineCaminhos(Contexto& ctx, const QString& pastaExecutavel);
// Deletes the exchange files the catalogue and parameter downloads leave in PathFiles.
void ApagaArquivosTemporarios(const Contexto& ctx);
// Files/<distributor>.cfg, section CONFIG, NOME = the distributor's name; errors are ignored.
void GravaIniDistribuidora(const Contexto& ctx);
