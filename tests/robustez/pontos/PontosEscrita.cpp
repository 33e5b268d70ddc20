// Preloaded into the crash tests' victim: counts the calls that change files under one folder
// (ZUNA_PONTOS_PASTA) and, once the victim arms it, kills the process with SIGKILL just before
// the call numbered ZUNA_PONTOS_MATA, so a kill lands at a position of the code instead of a
// moment. With ZUNA_PONTOS_REGISTRO the armed calls are listed in that file, one per line:
// "<n> <call> <file name>", then "FIM" when the victim disarms it.
//
// The victim finds zuna_pontos_arma and zuna_pontos_desarma with dlsym; without this library
// they are absent and nothing changes.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<bool> armado{false};
std::atomic<long> chamadas{0};
long alvo = -1;
int registro = -1;

const std::string& Pasta() {
    static const std::string pasta = [] {
        const char* p = std::getenv("ZUNA_PONTOS_PASTA");
        return std::string(p ? p : "");
    }();
    return pasta;
}

bool DentroDaPasta(const char* caminho) {
    const std::string& pasta = Pasta();
    return !pasta.empty() && caminho && std::strncmp(caminho, pasta.c_str(), pasta.size()) == 0;
}

// The file behind a descriptor, as the kernel names it.
bool CaminhoDoDescritor(int fd, char* caminho, size_t tamanho) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, caminho, tamanho - 1);
    if (n <= 0) return false;
    caminho[n] = '\0';
    return true;
}

// Straight to the kernel: the registry's own writes must not pass through the counting.
void Registra(long n, const char* tipo, const char* caminho) {
    if (registro < 0) return;
    const char* nome = std::strrchr(caminho, '/');
    char linha[512];
    const int t = std::snprintf(linha, sizeof linha, "%ld %s %s\n", n, tipo, nome ? nome + 1 : caminho);
    if (t > 0) syscall(SYS_write, registro, linha, static_cast<size_t>(t));
}

void Conta(const char* tipo, const char* caminho) {
    if (!armado) return;
    const long n = ++chamadas;
    Registra(n, tipo, caminho);
    if (n == alvo) kill(getpid(), SIGKILL);
}

void ContaDescritor(const char* tipo, int fd) {
    if (!armado) return;
    char caminho[4096];
    if (CaminhoDoDescritor(fd, caminho, sizeof caminho) && DentroDaPasta(caminho)) Conta(tipo, caminho);
}

void ContaCaminho(const char* tipo, const char* caminho) {
    if (armado && DentroDaPasta(caminho)) Conta(tipo, caminho);
}

template <class F> F Proxima(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

extern "C" {

void zuna_pontos_arma() {
    if (const char* r = std::getenv("ZUNA_PONTOS_REGISTRO"))
        registro = static_cast<int>(
            syscall(SYS_openat, AT_FDCWD, r, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (const char* m = std::getenv("ZUNA_PONTOS_MATA")) alvo = std::atol(m);
    chamadas = 0;
    armado = true;
}

void zuna_pontos_desarma() {
    armado = false;
    if (registro >= 0) {
        syscall(SYS_write, registro, "FIM\n", size_t{4});
        syscall(SYS_close, registro);
        registro = -1;
    }
}

ssize_t write(int fd, const void* b, size_t n) {
    static const auto f = Proxima<ssize_t (*)(int, const void*, size_t)>("write");
    ContaDescritor("write", fd);
    return f(fd, b, n);
}

ssize_t pwrite(int fd, const void* b, size_t n, off_t o) {
    static const auto f = Proxima<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    ContaDescritor("pwrite", fd);
    return f(fd, b, n, o);
}

ssize_t pwrite64(int fd, const void* b, size_t n, off64_t o) {
    static const auto f = Proxima<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    ContaDescritor("pwrite", fd);
    return f(fd, b, n, o);
}

// stdio writes through its own internal calls, which no preloaded library sees: its entry points are
// counted instead (libzip writes archives this way).
size_t fwrite(const void* b, size_t tamanho, size_t n, FILE* arquivo) {
    static const auto f = Proxima<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    ContaDescritor("fwrite", fileno(arquivo));
    return f(b, tamanho, n, arquivo);
}

int fclose(FILE* arquivo) {
    static const auto f = Proxima<int (*)(FILE*)>("fclose");
    ContaDescritor("fclose", fileno(arquivo));
    return f(arquivo);
}

ssize_t writev(int fd, const struct iovec* v, int n) {
    static const auto f = Proxima<ssize_t (*)(int, const struct iovec*, int)>("writev");
    ContaDescritor("writev", fd);
    return f(fd, v, n);
}

int fsync(int fd) {
    static const auto f = Proxima<int (*)(int)>("fsync");
    ContaDescritor("fsync", fd);
    return f(fd);
}

int fdatasync(int fd) {
    static const auto f = Proxima<int (*)(int)>("fdatasync");
    ContaDescritor("fdatasync", fd);
    return f(fd);
}

int ftruncate(int fd, off_t t) {
    static const auto f = Proxima<int (*)(int, off_t)>("ftruncate");
    ContaDescritor("ftruncate", fd);
    return f(fd, t);
}

int rename(const char* de, const char* para) {
    static const auto f = Proxima<int (*)(const char*, const char*)>("rename");
    ContaCaminho("rename", para);
    return f(de, para);
}

int renameat(int dfde, const char* de, int dfdpara, const char* para) {
    static const auto f = Proxima<int (*)(int, const char*, int, const char*)>("renameat");
    ContaCaminho("rename", para);
    return f(dfde, de, dfdpara, para);
}

int unlink(const char* caminho) {
    static const auto f = Proxima<int (*)(const char*)>("unlink");
    ContaCaminho("unlink", caminho);
    return f(caminho);
}

int unlinkat(int dfd, const char* caminho, int flags) {
    static const auto f = Proxima<int (*)(int, const char*, int)>("unlinkat");
    ContaCaminho("unlink", caminho);
    return f(dfd, caminho, flags);
}

} // extern "C"
