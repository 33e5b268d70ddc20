// Configuration saves killed at any moment: Config.dat opens with the password and
// Files/Config.BCK without, each holding one whole save (the previous or the new one), and
// loading gives that save back.
#include "config/Configuracao.h"
#include "tests/robustez/PontosDeMorte.h"
#include "tests/robustez/roteiro/RoteiroRobustez.h"
#include "tests/support/InteracaoRoteirizada.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int Pontos = 30;

// Loads the folder's archives as a new process would; the round they belong to, -1 when the
// values are no round's at all.
int RodadaCarregada(const QString& pasta) {
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    CaminhosPrograma(ctx, pasta);
    CarregaConfiguracao(ctx);
    EXPECT_EQ(ui.Textos("ERRO"), QStringList{}) << qPrintable(pasta);
    const int rodada = ctx.DadosCli.Cod - 1000;
    InteracaoRoteirizada ui2;
    Contexto esperado{ui2};
    ConfiguracaoDaRodada(rodada, esperado);
    EXPECT_EQ(CamposConfiguracao(ctx), CamposConfiguracao(esperado));
    return rodada >= 0 && CamposConfiguracao(ctx) == CamposConfiguracao(esperado) ? rodada : -1;
}

// One archive alone in a folder of its own, so loading cannot fall back on the other.
int RodadaDoArquivo(const QString& pasta, const QString& relativo) {
    QTemporaryDir so;
    const QString destino = so.filePath(relativo);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    EXPECT_TRUE(QFile::copy(pasta + '/' + relativo, destino)) << qPrintable(relativo);
    return RodadaCarregada(so.path());
}

// Info-ZIP's test of an archive: 0 when every member is whole.
int TestaComUnzip(const QString& arquivo, const QString& senha) {
    QProcess p;
    QStringList args{"-tqq"};
    if (!senha.isEmpty()) args << "-P" << senha;
    p.start("unzip", args << arquivo);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Files a killed save leaves beside the archives (its INI, a half-written archive); loading
// deletes the INI, the rest only takes room.
// Named without the random part of a temporary file's name.
QStringList Sobras(const QString& pasta) {
    QStringList r;
    for (const QString& sub : {QString(), QStringLiteral("Files/")})
        for (QString nome : QDir(pasta + '/' + sub).entryList(QDir::Files | QDir::Hidden)) {
            if (nome == "Config.dat" || nome == "Config.BCK") continue;
            for (const char* arquivo : {"Config.dat.", "Config.BCK.", "tmp.dat."})
                if (nome.startsWith(arquivo)) nome = arquivo + QStringLiteral("*");
            r << sub + nome;
        }
    return r;
}

TEST(MorteNoMeio, ConfiguracaoGravadaComValoresMudando) {
    QTemporaryDir modelo;
    InteracaoRoteirizada ui;
    Contexto ctx{ui};
    CaminhosPrograma(ctx, modelo.path());

    const ConfereEstado confere = [&ctx](const QString& pasta) {
        const QStringList sobras = Sobras(pasta);
        EXPECT_EQ(TestaComUnzip(pasta + "/Config.dat", ctx.SenhaZip), 0);
        EXPECT_EQ(TestaComUnzip(pasta + "/Files/Config.BCK", {}), 0);
        const int principal = RodadaDoArquivo(pasta, "Config.dat");
        const int copia = RodadaDoArquivo(pasta, "Files/Config.BCK");
        // The protected archive is written first: it may be one save ahead of the copy.
        EXPECT_TRUE(principal == copia || principal == copia + 1) << principal << " / " << copia;
        EXPECT_EQ(RodadaCarregada(pasta), principal);
        EXPECT_FALSE(QFileInfo::exists(pasta + "/tmp.dat")) << "loading leaves the INI behind";
        const QString estado = principal == copia ? "iguais" : "principal-a-frente";
        return sobras.isEmpty() ? estado : estado + "+sobras(" + sobras.join(',') + ")";
    };
    MataEmVariosPontos("configuracao", modelo.path(), {}, Pontos, confere);
    MataEmCadaPasso("configuracao", modelo.path(), {}, 100, confere);
}

} // namespace
