/*
 * Installs the program files carried in the installer's ZIP into the program folder in three
 * passes. ListaMembros checks every member and works out its target path before anything touches
 * the disk. EscreveAoLado writes each member to a temporary file beside its target and syncs it,
 * and only then is each temporary renamed over its target and the parent folders synced. A failure
 * while writing deletes the temporaries made so far and leaves every target unchanged. The ZIP is
 * read through a libzip source limited to the package's byte range inside the installer's own
 * executable.
 */
#include "tools/instalador/InstalaPacote.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

// One file to install: its ZIP index and name, the permission bits it gets (0644 unless the
// archive records a Unix mode), its final path and the temporary it is first written to.
struct Membro {
    zip_uint64_t indice = 0;
    std::string nome;
    mode_t modo = 0644;
    fs::path destino, temporario;
};

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Goes through unsigned char so that bytes above 0x7F never reach tolower as negative values; only
// ASCII letters change.
std::string Minusculo(std::string texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

// Reads errno, so it must run right after the failing system call, before any other call can
// overwrite it.
std::string ErroSistema(const fs::path& arquivo) {
    return arquivo.string() + ": " + std::strerror(errno);
}

// The source spans only local.tamanho bytes from local.inicio, so libzip sees the appended ZIP as
// a standalone archive even though the executable comes before it. When opening fails, the source
// is freed here because libzip did not take it.
Zip AbrePacote(const fs::path& instalador, const LocalPacote& local, std::string& erro) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* fonte = zip_source_file_create(instalador.c_str(), local.inicio,
                                                 static_cast<zip_int64_t>(local.tamanho), &ze);
    zip_t* z = fonte ? zip_open_from_source(fonte, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!z) {
        erro = "pacote ilegível: " + std::string(zip_error_strerror(&ze));
        if (fonte) zip_source_free(fonte);
    }
    zip_error_fini(&ze);
    return Zip(z, &zip_discard);
}

// The members to install, all checked before anything is written.
bool ListaMembros(zip_t* z, const fs::path& pasta, std::vector<Membro>& membros, std::string& erro) {
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        Membro m;
        m.indice = i;
        m.nome = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
        if (m.nome.ends_with('/')) continue; // folders appear as their files need them
        // A single bad name refuses the whole package, and because this happens before any write,
        // a refused package changes nothing.
        if (!NomeArquivoSeguro(m.nome) || NomeDadosUsuario(m.nome)) {
            erro = "pacote recusado, arquivo não permitido: " + m.nome;
            return false;
        }
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        zip_file_get_external_attributes(z, i, 0, &sistema, &atributos);
        // The Unix mode sits in the top 16 bits: attributes 0100755<<16 give modo 0100755, which
        // is a regular file, so m.modo becomes 0755.
        if (sistema == ZIP_OPSYS_UNIX && (atributos >> 16) != 0) {
            const mode_t modo = atributos >> 16;
            // A zero file-type field counts as a plain file, while symlinks, devices and other
            // types are refused.
            if ((modo & S_IFMT) != 0 && !S_ISREG(modo)) {
                erro = "pacote recusado, não é um arquivo comum: " + m.nome;
                return false;
            }
            m.modo = modo & 0777;
        }
        m.destino = pasta / m.nome;
        std::error_code ec;
        // symlink_status does not follow a link at the target, so a link is later replaced by the
        // rename, but a real folder there is refused before anything is written.
        if (fs::is_directory(fs::symlink_status(m.destino, ec))) {
            erro = "pacote recusado, " + m.nome + " é uma pasta na instalação";
            return false;
        }
        m.temporario = m.destino;
        // For example, "bin/zuna" becomes "bin/zuna.novo-4321", where 4321 is this process's pid.
        m.temporario += ".novo-" + std::to_string(getpid());
        membros.push_back(std::move(m));
    }
    return true;
}

// Streams the member in 64 KiB blocks, and the inner loop repeats write until a partial write is
// complete. A write error reports the temporary's path, and a negative zip_fread reports the ZIP's
// own message.
bool CopiaMembro(zip_t* z, const Membro& m, int fd, std::string& erro) {
    zip_file_t* f = zip_fopen_index(z, m.indice, 0);
    if (!f) {
        erro = m.nome + ": " + zip_strerror(z);
        return false;
    }
    std::array<char, 1 << 16> bloco;
    zip_int64_t lidos = 0;
    bool ok = true;
    while (ok && (lidos = zip_fread(f, bloco.data(), bloco.size())) > 0) {
        for (zip_int64_t escritos = 0; ok && escritos < lidos;) {
            const ssize_t w = write(fd, bloco.data() + escritos, static_cast<size_t>(lidos - escritos));
            ok = w > 0;
            escritos += w;
        }
    }
    if (!ok) erro = ErroSistema(m.temporario);
    if (ok && lidos < 0) {
        erro = m.nome + ": " + zip_file_strerror(f);
        ok = false;
    }
    zip_fclose(f);
    return ok;
}

// Writes the new file beside its target, on disk before the rename makes it the program's.
bool EscreveAoLado(zip_t* z, const Membro& m, std::string& erro) {
    std::error_code ec;
    // Folders that already exist are accepted, and folders created here remain even if a later
    // step fails.
    fs::create_directories(m.destino.parent_path(), ec);
    if (ec) {
        erro = m.destino.parent_path().string() + ": " + ec.message();
        return false;
    }
    // O_EXCL fails instead of reusing an existing file with the same name. The 0600 mode lasts
    // only until fchmod gives the final mode once the content is complete.
    const int fd = open(m.temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        erro = ErroSistema(m.temporario);
        return false;
    }
    bool ok = CopiaMembro(z, m, fd, erro);
    // The fsync comes before any rename, so a target is only ever replaced by a file whose data is
    // on disk.
    if (ok && (fchmod(fd, m.modo) != 0 || fsync(fd) != 0)) {
        erro = ErroSistema(m.temporario);
        ok = false;
    }
    close(fd);
    return ok;
}

// Syncs each distinct parent folder once so that the renames are durable; a folder that cannot be
// opened is skipped.
void SincronizaPastas(const std::vector<Membro>& membros) {
    std::set<fs::path> pastas;
    for (const Membro& m : membros)
        pastas.insert(m.destino.parent_path());
    for (const fs::path& p : pastas) {
        const int fd = open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        fsync(fd);
        close(fd);
    }
}

// The result of unlink is ignored, so a temporary that was never created causes no error.
void ApagaTemporarios(const std::vector<Membro>& membros) {
    for (const Membro& m : membros)
        unlink(m.temporario.c_str());
}

} // namespace

// Also refuses control characters and DEL, and any empty component, such as the one a trailing
// slash produces; for example, "lib/../x" is refused at "..".
bool NomeArquivoSeguro(const std::string& nome) {
    if (nome.empty() || nome.front() == '/' || nome.find('\\') != std::string::npos) return false;
    if (std::any_of(nome.begin(), nome.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return false;
    for (const fs::path& parte : fs::path(nome))
        if (parte.empty() || parte == "." || parte == "..") return false;
    return true;
}

// Only the first component is compared: "Files/a.pdf" and "dados.DAT" match, but "lib/dados.dat"
// does not. ListaMembros calls this only after NomeArquivoSeguro, so nome is never empty here.
bool NomeDadosUsuario(const std::string& nome) {
    const std::string primeiro = Minusculo(fs::path(nome).begin()->string());
    return primeiro == "dados.dat" || primeiro == "config.dat" || primeiro == "files";
}

bool InstalaPacote(const fs::path& instalador, const LocalPacote& local, const fs::path& pasta,
                   std::string& erro, const std::function<void(const std::string&)>& instalado) {
    Zip z = AbrePacote(instalador, local, erro);
    if (!z) return false;
    std::vector<Membro> membros;
    if (!ListaMembros(z.get(), pasta, membros, erro)) return false;
    if (membros.empty()) {
        erro = "pacote vazio";
        return false;
    }
    // Every member is written before any rename, so a failure in this loop leaves the installed
    // program as it was.
    for (std::size_t i = 0; i < membros.size(); ++i) {
        if (!EscreveAoLado(z.get(), membros[i], erro)) {
            // The range includes member i because its temporary may already exist, partly written.
            ApagaTemporarios({membros.begin(), membros.begin() + static_cast<std::ptrdiff_t>(i) + 1});
            return false;
        }
    }
    for (std::size_t i = 0; i < membros.size(); ++i) {
        if (rename(membros[i].temporario.c_str(), membros[i].destino.c_str()) != 0) {
            erro = ErroSistema(membros[i].destino) + " (arquivos anteriores a este já foram substituídos)";
            // Members before i are already replaced; only the temporaries from i onward are still
            // unrenamed and are deleted.
            ApagaTemporarios({membros.begin() + static_cast<std::ptrdiff_t>(i), membros.end()});
            return false;
        }
        // The callback is told about each file only after its rename succeeds.
        if (instalado) instalado(membros[i].nome);
    }
    SincronizaPastas(membros);
    return true;
}
