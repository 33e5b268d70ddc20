// zuna-instalador: the update installer. Run as
//   <installer> /Silent /DIR="<program folder>"
// it puts the program files it carries into that folder, leaving the user's data alone.
#include "tools/instalador/ArgumentosInstalador.h"
#include "tools/instalador/InstalaPacote.h"
#include <cstdio>
#include <system_error>

namespace {

int Falha(const std::string& erro, int codigo) {
    std::fprintf(stderr, "zuna-instalador: %s\n", erro.c_str());
    if (codigo == 2)
        std::fprintf(stderr, "uso: zuna-instalador [/Silent] /DIR=<pasta absoluta do programa>\n");
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    ArgumentosInstalador args;
    std::string erro;
    if (!LeArgumentosInstalador({argv + 1, argv + argc}, args, erro)) return Falha(erro, 2);
    std::error_code ec;
    const std::filesystem::path proprio = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return Falha("não foi possível achar o próprio arquivo: " + ec.message(), 1);
    LocalPacote local;
    if (!LocalizaPacote(proprio, local, erro)) return Falha(erro, 1);
    const bool silencioso = args.silencioso;
    const bool ok = InstalaPacote(proprio, local, args.pasta, erro, [silencioso](const std::string& nome) {
        if (!silencioso) std::printf("%s\n", nome.c_str());
    });
    if (!ok) return Falha(erro, 1);
    if (!silencioso) std::printf("Atualização instalada em %s\n", args.pasta.c_str());
    return 0;
}
