#pragma once
// The installer carries the new program files as a ZIP appended to its own executable, followed
// by a trailer: the ZIP's offset (8 bytes, little-endian) and the mark "ZUNAPAC1". One file
// travels inside the signed update archive and needs nothing beside it.
#include <cstdint>
#include <filesystem>
#include <string>

struct LocalPacote {
    std::uint64_t inicio = 0;
    std::uint64_t tamanho = 0;
};

// A ZIP of every regular file under `pasta` (relative names, Unix modes kept).
bool CriaPacote(const std::filesystem::path& pasta, const std::filesystem::path& zip, std::string& erro);
// `saida` := `programa` + `zip` + trailer, executable.
bool JuntaPacote(const std::filesystem::path& programa, const std::filesystem::path& zip,
                 const std::filesystem::path& saida, std::string& erro);
// Where the ZIP lies inside `arquivo`; false when it carries none.
bool LocalizaPacote(const std::filesystem::path& arquivo, LocalPacote& local, std::string& erro);
