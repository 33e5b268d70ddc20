/*
 * Checks a detached Ed25519 signature over a file with a PEM public key. VerificaAssinatura loads
 * the key through LeChave, maps the file into memory and verifies it in a single EVP_DigestVerify
 * call; the deleter structs let unique_ptr free each OpenSSL object on every return path.
 */
#include "maintenance/AssinaturaAtualizacao.h"
#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

struct LiberaChave {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LiberaContexto {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct LiberaBio {
    void operator()(BIO* b) const { BIO_free(b); }
};

std::unique_ptr<EVP_PKEY, LiberaChave> LeChave(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray pem = f.readAll();
    // The memory BIO reads pem's buffer in place; pem is declared first, so it outlives bio.
    std::unique_ptr<BIO, LiberaBio> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio) return nullptr;
    std::unique_ptr<EVP_PKEY, LiberaChave> chave(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // One algorithm only: no choice of digest or padding left to the archive's publisher.
    if (!chave || EVP_PKEY_get_id(chave.get()) != EVP_PKEY_ED25519) return nullptr;
    return chave;
}

} // namespace

ResultadoAssinatura VerificaAssinatura(const QString& arquivo, const QString& assinatura,
                                       const QString& chavePublica) {
    const auto chave = LeChave(chavePublica);
    if (!chave) return ResultadoAssinatura::ChaveInvalida;
    QFile dados(arquivo), sig(assinatura);
    // A file that cannot be opened is reported as a mismatch, not as a key problem.
    if (!dados.open(QIODevice::ReadOnly) || !sig.open(QIODevice::ReadOnly))
        return ResultadoAssinatura::NaoConfere;
    // Ed25519 signs the whole message at once; an installer fits in memory.
    const uchar* bytes = dados.size() > 0 ? dados.map(0, dados.size()) : nullptr;
    // Ed25519 signatures are 64 bytes, so anything of another length read here fails verification.
    const QByteArray bytesSig = sig.read(1024);
    std::unique_ptr<EVP_MD_CTX, LiberaContexto> md(EVP_MD_CTX_new());
    // An empty file leaves bytes null and never confirms; no digest is passed because Ed25519
    // hashes the message itself.
    const bool confere =
        bytes && md && EVP_DigestVerifyInit(md.get(), nullptr, nullptr, nullptr, chave.get()) == 1 &&
        EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char*>(bytesSig.constData()),
                         size_t(bytesSig.size()), bytes, size_t(dados.size())) == 1;
    return confere ? ResultadoAssinatura::Confere : ResultadoAssinatura::NaoConfere;
}
