#pragma once
// The switches the program passes to its update installer: "/Silent" and "/DIR=<folder>".
#include <filesystem>
#include <string>
#include <vector>

struct ArgumentosInstalador {
    bool silencioso = false;
    std::filesystem::path pasta;
};

// Reads the switches (case-insensitive, as installers on the original platform take them).
// The folder must be given, absolute and an existing directory; anything else is refused with
// the reason in `erro`.
bool LeArgumentosInstalador(const std::vector<std::string>& args, ArgumentosInstalador& saida,
                            std::string& erro);
