#pragma once
// Puts the program files the installer carries into the program folder. Each file is written
// beside its target and renamed over it only after every file was written, so a failure leaves
// the old program whole. The user's data (DADOS.DAT, Config.dat, Files/) is never written.
#include "tools/instalador/PacoteInstalador.h"
#include <functional>
#include <string>

// A relative path of plain names ("..", absolute paths and backslashes refused).
bool NomeArquivoSeguro(const std::string& nome);
// DADOS.DAT, Config.dat or anything under Files/, in any letter case.
bool NomeDadosUsuario(const std::string& nome);

// Installs the ZIP at `local` inside `instalador` into `pasta`; `instalado` hears each file put in
// place. false and `erro` when the package is refused or a file could not be written.
bool InstalaPacote(const std::filesystem::path& instalador, const LocalPacote& local,
                   const std::filesystem::path& pasta, std::string& erro,
                   const std::function<void(const std::string&)>& instalado = {});
