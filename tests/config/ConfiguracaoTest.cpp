/*
 * Tests saving and loading a Contexto's configuration through two archives that each hold one INI
 * member, tmp.dat: ArqConfig in the system folder, encrypted with SenhaZip, and ArqConfigBCK under
 * Files, without a password. Helpers build archives with the zip tool, put the saved fields into
 * one comparable text and set up a second Contexto with only the paths and password of the first.
 * The cases cover INI order and encoding, permissions while saving, choosing between archive and
 * backup, defaults for unreadable values, and keeping the old archives when a save is refused or
 * fails.
 */
#include "config/Configuracao.h"
#include "config/Compactacao.h"
#include "tests/config/PastaPrograma.h"
#include <QRegularExpression>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class Configuracao : public PastaPrograma {
  protected:
    // An INI packed by Info-ZIP, as another tool (or another installation) would leave it.
    void ZipInfo(const QString& arquivo, const QByteArray& ini, const QString& senha) {
        // The temporary folder, and the INI in it, is deleted when the helper returns.
        QTemporaryDir origem;
        Escreve(origem.filePath("tmp.dat"), ini);
        // -j drops the folder path, so the member is named tmp.dat alone.
        QStringList args{"-q", "-j"};
        if (!senha.isEmpty()) args << "-P" << senha;
        // zip adds to an existing archive, so the old one goes first.
        QFile::remove(arquivo);
        ASSERT_EQ(Roda("zip", args << arquivo << origem.filePath("tmp.dat"), origem.path()), 0);
    }

    // The fields a save and a load must carry, in one comparable text.
    static QString Campos(const Contexto& c) {
        const auto& d = c.DadosCli;
        const auto& p = c.DadosProxy;
        // Dates go out in ISO form and an invalid one as an empty text.
        return QStringList{QString::number(d.Cod),
                           QString::number(d.NTerminal),
                           d.CNPJCli,
                           d.Senha,
                           d.DtLastImportCompleta.toString(Qt::ISODate),
                           d.DtLastImport.toString(Qt::ISODate),
                           QString::number(p.TemProxy),
                           p.User,
                           p.Host,
                           p.Senha,
                           QString::number(p.Porta),
                           QString::number(p.Tipo)}
            .join('|');
    }

    // A fresh process on the same folder.
    void MesmaInstalacao(Contexto& c) const {
        // Only paths and the zip password are copied; client and proxy data keep whatever a new
        // Contexto holds, so a load must fill them.
        c.PathSistema = ctx.PathSistema;
        c.PathFiles = ctx.PathFiles;
        c.ArqTmp = ctx.ArqTmp;
        c.ArqConfig = ctx.ArqConfig;
        c.ArqConfigBCK = ctx.ArqConfigBCK;
        c.SenhaZip = ctx.SenhaZip;
    }

    QString CodCarregado() {
        InteracaoRoteirizada ui2;
        Contexto c2{ui2};
        MesmaInstalacao(c2);
        CarregaConfiguracao(c2);
        // The code followed by any messages, so '7' means code 7 loaded with no message.
        return QString::number(c2.DadosCli.Cod) + ui2.Historico();
    }
};

TEST_F(Configuracao, GravaEmDoisArquivosQueAsFerramentasLeemECarregaDeVolta) {
    struct Caso {
        QDateTime dlic;
        QString textoDlic;
    };
    const Caso casos[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "05/03/2024 14:07:09"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024"}, // midnight: no time
        {QDateTime(), "30/12/1899"},                               // never imported
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.textoDlic.toStdString());
        auto& d = ctx.DadosCli;
        d.Cod = 4711;
        d.NTerminal = 7;
        d.CNPJCli = "12345678000199";
        // Both passwords hold INI-special characters and the proxy one also control characters, a
        // lone surrogate and unusual spaces, all of which must survive the round trip.
        d.Senha = "SENHA ÇÃ\\=;[X] ";
        d.DtLastImportCompleta = caso.dlic;
        ctx.DadosProxy = {
            true,      3128,
            4,         "proxy.local",
            "usuário", QString(" p\r\n\t=\\u0041") + QChar(0xD800) + QChar(0x00A0) + QChar(0x0085)};
        // The save must remove this stray copy from the system folder.
        Escreve(ctx.PathSistema + "Config.BCK", "stray copy");

        GravaConfiguracao(ctx);

        EXPECT_EQ(Conteudo(ctx.PathSistema), (QStringList{"Config.dat", "Files"}));
        EXPECT_EQ(Conteudo(ctx.PathFiles), QStringList{"Config.BCK"});
        // Among the read bits, only the owner's may be set on either archive.
        for (const QString& arquivo : {ctx.ArqConfig, ctx.ArqConfigBCK})
            EXPECT_EQ(QFile::permissions(arquivo) & (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther),
                      QFile::ReadOwner);
        QByteArray membros, ini, iniBck;
        ASSERT_EQ(Roda("unzip", {"-Z1", "Config.dat"}, ctx.PathSistema, &membros), 0);
        EXPECT_EQ(membros, "tmp.dat\n");
        ASSERT_EQ(Roda("unzip", {"-P", ctx.SenhaZip, "-p", "Config.dat", "tmp.dat"}, ctx.PathSistema, &ini),
                  0);
        // The protected archive is unreadable without its password; the backup needs none and
        // carries the same INI.
        EXPECT_NE(Roda("unzip", {"-P", "errada", "-p", "Config.dat"}, ctx.PathSistema), 0);
        ASSERT_EQ(Roda("unzip", {"-p", "Files/Config.BCK", "tmp.dat"}, ctx.PathSistema, &iniBck), 0);
        EXPECT_EQ(ini, iniBck);

        QStringList ordem;
        const QString texto = QString::fromUtf8(ini);
        // Collects section headers and key names in the order they start lines; SENHA appears once
        // per section.
        for (const auto& m :
             QRegularExpression("^(\\[\\w+\\]|\\w+(?==))", QRegularExpression::MultilineOption)
                 .globalMatch(texto))
            ordem << m.captured(1);
        EXPECT_EQ(ordem.join(' '),
                  "[ZUNA] CODCLI NT CNPJ SENHA DLIC [PROXY] TEMPROXY USER HOST SENHA PORTA TIPO");
        // Lines end in CRLF and DLIC takes the case's text.
        EXPECT_TRUE(texto.contains("\r\nDLIC=" + caso.textoDlic + "\r\n"));
        // 'SENHA Ç' would appear only if the password value were written as typed.
        EXPECT_FALSE(texto.contains("SENHA \u00C7")) << "password stored in the clear";

        InteracaoRoteirizada ui2;
        Contexto lido{ui2};
        MesmaInstalacao(lido);
        // DtLastImport is not saved; a load sets it from DtLastImportCompleta, so the source is
        // aligned before comparing.
        d.DtLastImport = d.DtLastImportCompleta;
        EXPECT_TRUE(CarregaConfiguracao(lido));
        EXPECT_EQ(Campos(lido), Campos(ctx));
        EXPECT_EQ(ui2.Historico(), "");
        EXPECT_EQ(Conteudo(ctx.PathSistema), (QStringList{"Config.dat", "Files"}));
    }
}

// An archive is a file that support staff copy between machines: whatever else it carries (a
// library the database connection would load, a key the self-update would trust, a script), only
// its INI is read, and nothing of it is written anywhere.
TEST_F(Configuracao, ArquivoComMembrosPlantadosSoTemOIniLido) {
    QTemporaryDir origem;
    Escreve(origem.filePath("tmp.dat"), "[ZUNA]\r\nCODCLI=321\r\nCNPJ=11222333000181\r\n");
    Escreve(origem.filePath("libfbclient.so"), "\x7f"
                                               "ELF planted");
    Escreve(origem.filePath("ChaveAtualizacao.pem"), "-----BEGIN PUBLIC KEY-----\nplanted\n");
    ASSERT_TRUE(QDir(origem.path()).mkpath("bin"));
    Escreve(origem.filePath("bin/zuna"), "#!/bin/sh\necho planted\n");
    // tmp.dat sits among other members, one of them in a subfolder.
    const QStringList membros{"libfbclient.so", "ChaveAtualizacao.pem", "tmp.dat", "bin/zuna"};
    for (const auto& [arquivo, senha] :
         {std::pair{ctx.ArqConfig, ctx.SenhaZip}, std::pair{ctx.ArqConfigBCK, QString()}}) {
        QStringList args{"-q", "-r"};
        if (!senha.isEmpty()) args << "-P" << senha;
        ASSERT_EQ(Roda("zip", args << arquivo << membros, origem.path()), 0);
    }
    // A tmp.dat left by a save that was killed is no configuration either.
    Escreve(ctx.ArqTmp, "[ZUNA]\r\nCODCLI=999\r\n");

    for (const bool comBackup : {false, true}) {
        SCOPED_TRACE(comBackup ? "backup" : "protegido");
        // Damaging the protected archive makes the second pass read the backup.
        if (comBackup) Escreve(ctx.ArqConfig, "PK\x03\x04 damaged");
        InteracaoRoteirizada ui2;
        Contexto c2{ui2};
        MesmaInstalacao(c2);
        EXPECT_TRUE(CarregaConfiguracao(c2));
        EXPECT_EQ(c2.DadosCli.Cod, 321);
        EXPECT_EQ(c2.DadosCli.CNPJCli, "11222333000181");
        EXPECT_EQ(ui2.Historico(), "");
        // The leftover tmp.dat is gone and no member was extracted.
        EXPECT_EQ(Conteudo(ctx.PathSistema), (QStringList{"Config.dat", "Files"}));
        EXPECT_EQ(Conteudo(ctx.PathFiles), QStringList{"Config.BCK"});
    }
}

// The INI and both archives hold the CNPJ and the scrambled password: at no moment of a save may
// another user of the machine read them, whatever the umask.
TEST_F(Configuracao, GravacaoNaoDeixaNadaLegivelPorOutros) {
    struct Observadora : InteracaoRoteirizada {
        QStringList arquivos;
        QStringList abertos; // "<file> <mode>" of every file seen readable by others
        int vistas = 0;
        // Called by the save while it works; records each watched file that exists and any that
        // group or others may read or write, with its mode in hex.
        void MantemJanelaViva() override {
            for (const QString& a : arquivos) {
                if (!QFile::exists(a)) continue;
                ++vistas;
                const auto p = QFile::permissions(a);
                if (p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))
                    abertos << a + QStringLiteral(" %1").arg(int(p), 0, 16);
            }
        }
    };
    // umask 022 would leave new files readable by group and others, so any closed mode must come
    // from the save itself; the old mask is restored after.
    const mode_t anterior = umask(022);
    Observadora ui2;
    Contexto c2{ui2};
    MesmaInstalacao(c2);
    ui2.arquivos = {c2.ArqTmp, c2.ArqConfig, c2.ArqConfigBCK};
    c2.DadosCli.Cod = 4711;
    c2.DadosCli.CNPJCli = "12345678000199";
    c2.DadosCli.Senha = "segredo";
    for (int vez = 0; vez < 2; ++vez) // a first save, then one that replaces the archives
        GravaConfiguracao(c2);
    umask(anterior);
    // Without at least one sighting an empty list would prove nothing.
    EXPECT_GT(ui2.vistas, 0);
    EXPECT_EQ(ui2.abertos, QStringList());
    for (const QString& a : {c2.ArqConfig, c2.ArqConfigBCK})
        EXPECT_EQ(QFile::permissions(a) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(Configuracao, CarregaDoProtegidoOuDoBackupConformeOQueSeLe) {
    enum Estado { Ausente, Bom, Lixo, OutraSenha };
    struct Caso {
        const char* nome;
        Estado config, bck;
        QString esperado; // client code, then any message
    };
    // After a failed load the code is 0, not the 5 set before it.
    const QString erro = "0ERRO: Erro ao Carregar Arquivos de Configuração!";
    const Caso casos[] = {
        {"both fine", Bom, Bom, "11"},
        {"protected missing", Ausente, Bom, "22"},
        {"protected damaged", Lixo, Bom, "22"},
        {"protected under another password", OutraSenha, Bom, "22"},
        {"backup missing", Bom, Ausente, "11"},
        {"both damaged", Lixo, Lixo, erro},
        {"wrong password, backup encrypted", OutraSenha, OutraSenha, erro},
        {"none: first run keeps the code", Ausente, Ausente, "5"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto prepara = [&](const QString& arquivo, Estado e, const QString& senha, const char* cod) {
            QFile::remove(arquivo);
            const QByteArray ini = QByteArray("[ZUNA]\r\nCODCLI=") + cod + "\r\n";
            if (e == Bom) ZipInfo(arquivo, ini, senha);
            if (e == OutraSenha) ZipInfo(arquivo, ini, "outra");
            if (e == Lixo) Escreve(arquivo, QByteArray("PK\x03\x04 not really a zip"));
        };
        // The protected archive gets code 11 under SenhaZip and the backup 22 without a password,
        // so the code loaded shows which one was read.
        prepara(ctx.ArqConfig, caso.config, ctx.SenhaZip, "11");
        prepara(ctx.ArqConfigBCK, caso.bck, QString(), "22");
        ui.mensagens.clear();
        // A nonzero start shows whether a load kept or reset the code; with neither archive
        // present it stays 5.
        ctx.DadosCli.Cod = 5;

        // The result is true in every case, errors included.
        EXPECT_TRUE(CarregaConfiguracao(ctx));
        EXPECT_EQ(QString::number(ctx.DadosCli.Cod) + ui.Historico(), caso.esperado);
        EXPECT_FALSE(QFile::exists(ctx.ArqTmp));
    }
}

TEST_F(Configuracao, ValoresDoIniQueNaoSeLeemViramOPadrao) {
    struct Caso {
        QByteArray ini;
        QString esperado; // Cod|NT|TemProxy|DLIC|Host
    };
    // Non-numeric numbers become 0, section and key names match in any case with spaces trimmed,
    // 30/12/1899 reads as no date, TEMPROXY is true only for 1, and the HOST bytes decode as
    // Windows-1252.
    const Caso casos[] = {
        {"[ZUNA]\nCODCLI=12x\nNT=abc\nDLIC=ontem\n", "0|0|0||"},
        {"[zuna]\ncodcli = 42 \r\nNT=3\r\nDLIC=31/01/2024 08:05:09\r\n", "42|3|0|2024-01-31T08:05:09|"},
        {"[ZUNA]\nCODCLI=1\nDLIC=30/12/1899\n[PROXY]\nTEMPROXY=1\nHOST=h\n", "1|0|1||h"},
        {"[ZUNA]\nCODCLI=1\n[PROXY]\nTEMPROXY=S\n", "1|0|0||"},
        {"[ZUNA]\nCODCLI=1\n[PROXY]\nTEMPROXY=01\nHOST=S\xE3o Jo\xE3o\n", "1|0|0||São João"}, // Windows-1252
        {"", "0|0|0||"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ini.toStdString());
        // Non-default values make a reset to defaults visible.
        ctx.DadosCli.Cod = 99;
        ctx.DadosProxy.TemProxy = true;
        ZipInfo(ctx.ArqConfig, caso.ini.isEmpty() ? QByteArray("\n") : caso.ini, ctx.SenhaZip);

        CarregaConfiguracao(ctx);

        const auto& d = ctx.DadosCli;
        EXPECT_EQ(QStringList({QString::number(d.Cod), QString::number(d.NTerminal),
                               QString::number(ctx.DadosProxy.TemProxy),
                               d.DtLastImportCompleta.toString(Qt::ISODate), ctx.DadosProxy.Host})
                      .join('|'),
                  caso.esperado);
        // After a load DtLastImport equals DtLastImportCompleta.
        EXPECT_EQ(d.DtLastImport, d.DtLastImportCompleta);
    }
}

// A code of 0 or below makes the save write nothing: both archives stay byte for byte and no
// tmp.dat is left.
TEST_F(Configuracao, SemCodigoDeClienteNadaEGravado) {
    ctx.DadosCli.Cod = 9;
    GravaConfiguracao(ctx);
    const QByteArray config = Le(ctx.ArqConfig), bck = Le(ctx.ArqConfigBCK);
    ASSERT_FALSE(config.isEmpty());
    ASSERT_FALSE(bck.isEmpty());
    for (int cod : {0, -3}) {
        ctx.DadosCli.Cod = cod;
        ctx.DadosCli.CNPJCli = "99999999000199";
        GravaConfiguracao(ctx);
        EXPECT_EQ(Le(ctx.ArqConfig), config) << cod;
        EXPECT_EQ(Le(ctx.ArqConfigBCK), bck) << cod;
        EXPECT_EQ(Conteudo(ctx.PathSistema), (QStringList{"Config.dat", "Files"})) << cod;
    }
}

// Writes past `bytes` fail, as on a full disk.
class LimiteDeEscrita {
  public:
    explicit LimiteDeEscrita(rlim_t bytes) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit r = antes_;
        // Only the soft limit drops, so the destructor can raise it back to the saved value; the
        // limit covers the whole process while the object lives.
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteDeEscrita() { setrlimit(RLIMIT_FSIZE, &antes_); }

  private:
    rlimit antes_{};
};

TEST_F(Configuracao, GravacaoQueFalhaMantemOsArquivosAnteriores) {
    struct Caso {
        const char* nome;
        std::function<void()> grava;
    };
    const Caso casos[] = {
        {"the INI cannot be written",
         [&] {
             // 16 bytes is too few for the INI itself.
             LimiteDeEscrita limite(16);
             GravaConfiguracao(ctx);
         }},
        {"the archives cannot be written",
         [&] {
             // The INI is written before the limit, so only the archives hit it; the leftover
             // tmp.dat is removed by hand.
             Escreve(ctx.ArqTmp, "[ZUNA]\r\nCODCLI=8\r\n");
             LimiteDeEscrita limite(40);
             EXPECT_FALSE(CompactaConfiguracao(ctx, ctx.ArqConfig, true));
             EXPECT_FALSE(CompactaConfiguracao(ctx, ctx.ArqConfigBCK, false));
             QFile::remove(ctx.ArqTmp);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ctx.DadosCli.Cod = 7;
        // A good save with code 7 sets the baseline, then code 8 must not reach the disk.
        GravaConfiguracao(ctx);
        const QByteArray config = Le(ctx.ArqConfig), bck = Le(ctx.ArqConfigBCK);
        ctx.DadosCli.Cod = 8;

        caso.grava();

        EXPECT_EQ(Le(ctx.ArqConfig), config);
        EXPECT_EQ(Le(ctx.ArqConfigBCK), bck);
        EXPECT_EQ(Conteudo(ctx.PathSistema), (QStringList{"Config.dat", "Files"}));
        EXPECT_EQ(Conteudo(ctx.PathFiles), QStringList{"Config.BCK"});
        // The files still load as code 7 with no message.
        EXPECT_EQ(CodCarregado(), "7");
    }
}

} // namespace
