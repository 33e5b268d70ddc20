/*
 * Parses the installer's arguments: /SILENT and /DIR=<folder>, with option names matched without
 * regard to case. An unknown or repeated option, or a folder that is missing, relative or
 * nonexistent, gives false with a message in erro. On success the folder is lexically normalised.
 */
#include "tools/instalador/ArgumentosInstalador.h"
#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

// Only the text's characters are lowercased, so the prefix must be written in lowercase:
// ComecaCom("/DIR=x", "/dir=") is true.
bool ComecaCom(const std::string& texto, const std::string& prefixo) {
    return texto.size() >= prefixo.size() &&
           std::equal(prefixo.begin(), prefixo.end(), texto.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

// The folder may still carry the double quotes of a parameter line that nobody split.
std::string SemAspas(std::string valor) {
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"')
        valor = valor.substr(1, valor.size() - 2);
    return valor;
}

} // namespace

bool LeArgumentosInstalador(const std::vector<std::string>& args, ArgumentosInstalador& saida,
                            std::string& erro) {
    bool temPasta = false;
    for (const std::string& arg : args) {
        // The length check rejects longer words that share the prefix, such as /silently.
        if (ComecaCom(arg, "/silent") && arg.size() == 7) {
            saida.silencioso = true;
        } else if (ComecaCom(arg, "/dir=")) {
            if (temPasta) {
                erro = "/DIR= repetido";
                return false;
            }
            temPasta = true;
            // Takes everything after the five characters "/DIR="; /DIR="/opt/zuna" becomes
            // /opt/zuna.
            saida.pasta = SemAspas(arg.substr(5));
        } else {
            erro = "argumento desconhecido: " + arg;
            return false;
        }
    }
    if (!temPasta || saida.pasta.empty()) {
        erro = "falta a pasta do programa (/DIR=)";
        return false;
    }
    if (!saida.pasta.is_absolute()) {
        erro = "a pasta do programa deve ser um caminho absoluto: " + saida.pasta.string();
        return false;
    }
    std::error_code ec;
    // An error while checking counts as "not a directory" instead of throwing.
    if (!std::filesystem::is_directory(saida.pasta, ec)) {
        erro = "a pasta do programa não existe: " + saida.pasta.string();
        return false;
    }
    // Normalising removes "." and ".." steps: /opt/a/../b becomes /opt/b.
    saida.pasta = saida.pasta.lexically_normal();
    return true;
}
