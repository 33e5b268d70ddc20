/*
 * Builds and reads the installer's carrying format. CriaPacote zips a program folder, and
 * JuntaPacote writes the executable, then the ZIP, then a 16-byte trailer holding the ZIP's offset
 * and the mark. LocalizaPacote, run by the installer on its own file, reads the trailer back into
 * the ZIP's offset and length. Writer and reader must agree on the trailer layout set by Marca and
 * TamanhoTrailer.
 */
#include "tools/instalador/PacoteInstalador.h"
#include <array>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> Marca{'Z', 'U', 'N', 'A', 'P', 'A', 'C', '1'};
// 8 bytes of offset followed by the 8 bytes of Marca.
constexpr std::uint64_t TamanhoTrailer = 16;

std::string ErroZip(zip_t* z) {
    return zip_strerror(z);
}

// On success the archive owns the source and reads the file only at zip_close, so the file must
// still exist then. If the add fails, the source is freed here.
bool AdicionaArquivo(zip_t* z, const fs::path& arquivo, const std::string& nome, std::string& erro) {
    zip_source_t* fonte = zip_source_file(z, arquivo.c_str(), 0, -1);
    if (!fonte) {
        erro = arquivo.string() + ": " + ErroZip(z);
        return false;
    }
    const zip_int64_t i = zip_file_add(z, nome.c_str(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (i < 0) {
        zip_source_free(fonte);
        erro = nome + ": " + ErroZip(z);
        return false;
    }
    // S_IFREG is set in the file-type bits so that ListaMembros accepts the entry: perms 0755 are
    // stored as (0100000|0755)<<16.
    const auto modo = static_cast<zip_uint32_t>(fs::status(arquivo).permissions() & fs::perms::mask);
    zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                     (S_IFREG | modo) << 16);
    return true;
}

} // namespace

bool CriaPacote(const fs::path& pasta, const fs::path& zip, std::string& erro) {
    int codigo = 0;
    zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) {
        erro = zip.string() + ": não foi possível criar o pacote";
        return false;
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        // Symlinks are skipped even when they point at regular files, and empty folders are never
        // packed because folders only appear through their files.
        if (!it->is_regular_file() || it->is_symlink()) continue;
        // Names are relative and use '/', so pasta/lib/x.so is stored as "lib/x.so".
        if (!AdicionaArquivo(z, it->path(), it->path().lexically_relative(pasta).generic_string(), erro)) {
            zip_discard(z);
            return false;
        }
    }
    if (ec) {
        erro = pasta.string() + ": " + ec.message();
        zip_discard(z);
        return false;
    }
    // zip_close is where the files are actually read and the archive written; on failure the
    // handle stays open and is discarded.
    if (zip_close(z) != 0) {
        erro = zip.string() + ": " + ErroZip(z);
        zip_discard(z);
        return false;
    }
    return true;
}

// inicio is the executable's size. For an executable of 1048576 bytes, the trailer holds 00 00 10
// 00 00 00 00 00 followed by the mark, and the output gets mode 0755.
bool JuntaPacote(const fs::path& programa, const fs::path& zip, const fs::path& saida, std::string& erro) {
    std::ifstream exe(programa, std::ios::binary), pacote(zip, std::ios::binary);
    std::ofstream out(saida, std::ios::binary | std::ios::trunc);
    if (!exe || !pacote || !out) {
        erro = "não foi possível abrir " + programa.string() + ", " + zip.string() + " ou " + saida.string();
        return false;
    }
    out << exe.rdbuf();
    const std::uint64_t inicio = static_cast<std::uint64_t>(out.tellp());
    out << pacote.rdbuf();
    std::array<char, 8> deslocamento{};
    for (int i = 0; i < 8; ++i)
        deslocamento[i] = static_cast<char>((inicio >> (8 * i)) & 0xFF);
    out.write(deslocamento.data(), 8);
    out.write(Marca.data(), Marca.size());
    out.close();
    if (!out) {
        erro = saida.string() + ": erro de escrita";
        return false;
    }
    fs::permissions(saida, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    return true;
}

// Opening at the end makes tellg the file size. A file shorter than 16 bytes leaves the trailer
// zeroed, so the mark check fails. The offset is rebuilt from the bytes in little-endian order.
// For a size of 2000016 and inicio 1048576, tamanho is 2000016-16-1048576 = 951424.
bool LocalizaPacote(const fs::path& arquivo, LocalPacote& local, std::string& erro) {
    std::ifstream in(arquivo, std::ios::binary | std::ios::ate);
    const auto tamanhoArquivo = static_cast<std::uint64_t>(in ? static_cast<std::streamoff>(in.tellg()) : 0);
    std::array<unsigned char, TamanhoTrailer> trailer{};
    if (tamanhoArquivo >= TamanhoTrailer) {
        in.seekg(static_cast<std::streamoff>(tamanhoArquivo - TamanhoTrailer));
        in.read(reinterpret_cast<char*>(trailer.data()), TamanhoTrailer);
    }
    if (!in || std::memcmp(trailer.data() + 8, Marca.data(), Marca.size()) != 0) {
        erro = arquivo.string() + ": o instalador não traz os arquivos do programa";
        return false;
    }
    std::uint64_t inicio = 0;
    for (int i = 7; i >= 0; --i)
        inicio = (inicio << 8) | trailer[static_cast<std::size_t>(i)];
    // The ZIP must start before the trailer; an offset at or past it means the file is damaged.
    if (inicio >= tamanhoArquivo - TamanhoTrailer) {
        erro = arquivo.string() + ": pacote danificado";
        return false;
    }
    local.inicio = inicio;
    local.tamanho = tamanhoArquivo - TamanhoTrailer - inicio;
    return true;
}
