#include "config/Zip.h"
#include "common/Win1252.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <zip.h>

namespace {

QString TextoErro(zip_error_t* e) {
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

QString TextoErroCodigo(int codigo) {
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    QString texto = TextoErro(&e);
    zip_error_fini(&e);
    return texto;
}

void Informa(QString* erro, const QString& texto) {
    if (erro) *erro = texto;
}

// The program on Windows used the ANSI code page for the password; ASCII passwords are the
// same bytes in every tool.
QByteArray BytesSenha(const QString& senha) {
    return ParaWin1252(senha);
}

// Owners of libzip handles: every way out of a function discards or closes them.
struct DescartaZip {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct FechaMembro {
    void operator()(zip_file_t* zf) const { zip_fclose(zf); }
};
using ZipLido = std::unique_ptr<zip_t, DescartaZip>;
using MembroAberto = std::unique_ptr<zip_file_t, FechaMembro>;

bool ExtraiMembro(zip_t* za, zip_uint64_t i, const QString& nome, const QString& pasta) {
    const QString destino = QDir(pasta).filePath(nome);
    if (nome.endsWith('/')) return QDir().mkpath(destino);
    if (!QDir().mkpath(QFileInfo(destino).absolutePath())) return false;
    MembroAberto zf(zip_fopen_index(za, i, 0));
    if (!zf) return false;
    // QSaveFile: a member that fails half-way (wrong password, damage) leaves no partial file.
    QSaveFile saida(destino);
    bool ok = saida.open(QIODevice::WriteOnly);
    char buf[64 * 1024];
    zip_int64_t n = 0;
    while (ok && (n = zip_fread(zf.get(), buf, sizeof buf)) > 0)
        ok = saida.write(buf, n) == n;
    ok = ok && n == 0;
    // zip_fclose reports a CRC mismatch found at the end of the data.
    ok = zip_fclose(zf.release()) == 0 && ok;
    if (ok) return saida.commit();
    saida.cancelWriting();
    return false;
}

} // namespace

bool NomeMembroSeguro(const QString& nome) {
    if (nome.isEmpty() || nome.startsWith('/') || nome.contains('\\')) return false;
    for (QChar c : nome)
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c)) return false;
    QStringList partes = nome.split('/');
    if (nome.endsWith('/')) partes.removeLast(); // a folder entry
    for (const QString& p : partes)
        if (p.isEmpty() || p == "." || p == "..") return false;
    return true;
}

bool CriaZip(const QString& arquivo, const QString& arquivoZip, const QString& senha, int nivel,
             QString* erro) {
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly)) {
        Informa(erro, origem.errorString());
        return false;
    }
    const QByteArray dados = origem.readAll();
    origem.close();

    int codigo = 0;
    // ZIP_TRUNCATE does not read the old archive; zip_close writes a temporary file beside it and
    // renames it over the old one only when complete, so a failed save keeps the previous archive.
    // Discarded on every way out but a successful close: closing an archive without members
    // would delete the old file.
    ZipLido za(zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo));
    if (!za) {
        Informa(erro, TextoErroCodigo(codigo));
        return false;
    }
    auto falha = [&] {
        Informa(erro, TextoErro(zip_get_error(za.get())));
        return false;
    };
    zip_source_t* src = zip_source_buffer(za.get(), dados.constData(), dados.size(), 0);
    if (!src) return falha();
    const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
    const zip_int64_t idx =
        zip_file_add(za.get(), nome.constData(), src, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
    if (idx < 0) {
        zip_source_free(src);
        return falha();
    }
    if (zip_set_file_compression(za.get(), idx, ZIP_CM_DEFLATE, nivel) < 0) return falha();
    if (!senha.isEmpty() &&
        zip_file_set_encryption(za.get(), idx, ZIP_EM_TRAD_PKWARE, BytesSenha(senha).constData()) < 0)
        return falha();
    // A failed close leaves the handle to be discarded.
    if (zip_close(za.get()) < 0) return falha();
    (void)za.release();
    return true;
}

bool ExtraiZip(const QString& arquivoZip, const QString& pasta, const QString& senha, ResultadoExtracao& r,
               QString* erro) {
    r = {};
    int codigo = 0;
    const ZipLido za(zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_RDONLY, &codigo));
    if (!za) {
        Informa(erro, TextoErroCodigo(codigo));
        return false;
    }
    if (!senha.isEmpty()) zip_set_default_password(za.get(), BytesSenha(senha).constData());
    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    r.membros = int(n);
    QStringList nomes;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        nomes << (nome ? QString::fromUtf8(nome) : QString());
    }
    // A hostile name refuses the whole archive, so nothing of it lands anywhere.
    for (const QString& nome : nomes)
        if (!NomeMembroSeguro(nome)) return true;
    for (zip_int64_t i = 0; i < n; ++i)
        if (ExtraiMembro(za.get(), zip_uint64_t(i), nomes[int(i)], pasta)) ++r.extraidos;
    return true;
}

bool LeMembroZip(const QString& arquivoZip, const QString& membro, const QString& senha, qint64 limiteBytes,
                 QByteArray& dados, QString* erro) {
    dados.clear();
    int codigo = 0;
    const ZipLido za(zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_RDONLY, &codigo));
    if (!za) {
        Informa(erro, TextoErroCodigo(codigo));
        return false;
    }
    const zip_int64_t i =
        zip_name_locate(za.get(), membro.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    zip_stat_t st;
    if (i < 0 || zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) < 0) {
        Informa(erro, QStringLiteral("membro \"%1\" não encontrado").arg(membro));
        return false;
    }
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(limiteBytes)) {
        Informa(erro, QStringLiteral("membro \"%1\" grande demais").arg(membro));
        return false;
    }
    MembroAberto zf(zip_fopen_index_encrypted(za.get(), zip_uint64_t(i), 0,
                                              senha.isEmpty() ? nullptr : BytesSenha(senha).constData()));
    if (!zf) {
        Informa(erro, TextoErro(zip_get_error(za.get())));
        return false;
    }
    // The size in the directory is the archive's word only: the data read are bounded too.
    QByteArray lidos;
    char buf[16 * 1024];
    zip_int64_t n = 0;
    while ((n = zip_fread(zf.get(), buf, sizeof buf)) > 0) {
        if (lidos.size() + n > limiteBytes) {
            Informa(erro, QStringLiteral("membro \"%1\" grande demais").arg(membro));
            return false;
        }
        lidos.append(buf, n);
    }
    if (n < 0) {
        Informa(erro, TextoErro(zip_file_get_error(zf.get())));
        return false;
    }
    // zip_fclose reports a CRC mismatch found at the end of the data.
    if (const int fechado = zip_fclose(zf.release()); fechado != 0) {
        Informa(erro, TextoErroCodigo(fechado));
        return false;
    }
    dados = lidos;
    return true;
}
