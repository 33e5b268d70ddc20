/*
 * Tests unpacking and packing on the program folder of the PastaPrograma fixture, with the zip and
 * unzip tools and libzip as independent makers and readers of archives. Each unpack case prepares
 * one archive, then checks the result, the single message in the scripted interaction and which
 * files exist: a failed unpack leaves none of the checked members and nothing outside the folder.
 * Packing must give a one-member archive that unzip reads, encrypted only when asked, and remove
 * the source.
 */
#include "config/Compactacao.h"
#include "tests/config/PastaPrograma.h"
#include <utility>
#include <vector>
#include <zip.h>

namespace {

// Adds a writer that stores member names exactly as given, so names with '..', absolute paths,
// backslashes or drive letters reach the archive.
class ArquivosCompactados : public PastaPrograma {
  protected:
    // Members with any name, as a hostile archive would carry them.
    static void ZipComNomes(const QString& arquivo,
                            const std::vector<std::pair<QByteArray, QByteArray>>& membros) {
        int erro = 0;
        zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        ASSERT_NE(za, nullptr);
        for (const auto& [nome, dados] : membros) {
            // freep 0 leaves the buffer with its QByteArray, which outlives zip_close, when libzip
            // reads the data.
            zip_source_t* src = zip_source_buffer(za, dados.constData(), dados.size(), 0);
            ASSERT_GE(zip_file_add(za, nome.constData(), src, ZIP_FL_ENC_RAW), 0) << nome.constData();
        }
        ASSERT_EQ(zip_close(za), 0);
    }
};

TEST_F(ArquivosCompactados, DescompactaArquivoExtraiTudoOuDizPorQueNao) {
    const QString pacote = ctx.PathSistema + "pacote/";
    const QString arquivo = pacote + "Atualizacao.zipi";
    const QString corrompido = "ERRO: Erro Na Descompactação. Possível Causa: Arquivo Corrompido!";
    const QString fora = ctx.PathSistema + "fora.txt";
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem; // empty: success
    };
    // The source folder is deleted after zipping, so extracted files cannot be confused with the
    // sources.
    const auto infoZip = [&](const QString& senha) {
        return [=, this] {
            QDir().mkpath(pacote + "src/sub");
            Escreve(pacote + "src/a.txt", "conteudo a");
            Escreve(pacote + "src/sub/b.txt", "conteudo b");
            ASSERT_EQ(Roda("zip", {"-q", "-r", "-P", senha, arquivo, "a.txt", "sub"}, pacote + "src"), 0);
            QDir(pacote + "src").removeRecursively();
        };
    };
    const auto hostil = [&](const QByteArray& nome) {
        return [=, this] { ZipComNomes(arquivo, {{"bom.txt", "ok"}, {nome, "fora"}}); };
    };
    const Caso casos[] = {
        {"made by zip -P with the password", infoZip(ctx.SenhaZip), ""},
        {"another password", infoZip("outra"), corrompido},
        {"no members", [&] { Escreve(arquivo, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')); },
         "ERRO: Erro Na Descompactação. Nenhum Arquivo Encontrado!"},
        {"not an archive", [&] { Escreve(arquivo, "garbage, not a zip at all"); },
         "ERRO: Erro Descompactando Arquivo!\rErro:Not a zip archive"},
        {"parent folder", hostil("../fora.txt"), corrompido},
        {"parent folder further in", hostil("sub/../../fora.txt"), corrompido},
        {"absolute path", hostil(QFile::encodeName(fora)), corrompido},
        {"backslash path", hostil("..\\fora.txt"), corrompido},
        {"drive letter", hostil("c:fora.txt"), corrompido},
        {"character a file name may not hold", hostil("fo|ra.txt"), corrompido},
    };
    // Each case starts from an empty folder and no messages, so a previous case cannot satisfy the
    // checks.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(pacote).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pacote));
        ui.mensagens.clear();
        caso.prepara();

        const bool ok = DescompactaArquivo(ctx, arquivo);

        EXPECT_EQ(ok, caso.mensagem.isEmpty());
        EXPECT_EQ(ui.Historico(), caso.mensagem);
        EXPECT_EQ(Le(pacote + "a.txt"), ok ? "conteudo a" : "");
        EXPECT_EQ(Le(pacote + "sub/b.txt"), ok ? "conteudo b" : "");
        // bom.txt is the harmless member of the hostile archives; its absence shows a rejected
        // archive is not extracted in part.
        EXPECT_FALSE(QFile::exists(pacote + "bom.txt"));
        EXPECT_FALSE(QFile::exists(fora));
    }
}

TEST_F(ArquivosCompactados, CompactaArquivoDaUmZipQueOUnzipLeEApagaOOriginal) {
    const QString txt = ctx.PathSistema + "PED_E123.TXT";
    const QString zip = ctx.PathSistema + "PED_E123.ZIP";
    for (bool comSenha : {true, false}) {
        SCOPED_TRACE(comSenha);
        Escreve(txt, "E123|1|2|3\r\n");
        Escreve(zip, "stale archive of an earlier attempt");

        // A stale archive under the same name must be replaced, and the member is stored under its
        // bare file name.
        EXPECT_TRUE(CompactaArquivo(ctx, txt, zip, comSenha));

        EXPECT_FALSE(QFile::exists(txt));
        QByteArray membros, dados;
        ASSERT_EQ(Roda("unzip", {"-Z1", zip}, ctx.PathSistema, &membros), 0);
        EXPECT_EQ(membros, "PED_E123.TXT\n");
        const QStringList senha = comSenha ? QStringList{"-P", ctx.SenhaZip} : QStringList{};
        ASSERT_EQ(Roda("unzip", senha + QStringList{"-p", zip}, ctx.PathSistema, &dados), 0);
        EXPECT_EQ(dados, "E123|1|2|3\r\n");
        // A wrong password fails only on the encrypted archive.
        EXPECT_EQ(Roda("unzip", {"-P", "errada", "-p", zip}, ctx.PathSistema) == 0, !comSenha);
    }
    // Nothing to pack: no archive, not even the stale one.
    Escreve(zip, "stale");
    EXPECT_FALSE(CompactaArquivo(ctx, txt, zip, true));
    EXPECT_FALSE(QFile::exists(zip));
}

} // namespace
