// Runs the real program with --headless and reads what a support technician would see.
#include "app/InstanciaUnica.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Resultado {
    int codigo = -1;
    QString saida, erros;
};

class FrenteHeadless : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(execucao.isValid());
    }

    Resultado Executa(const QStringList& argumentos) {
        QProcess zuna;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("ZUNA_HOME", programa.path());
        // The instance marker lives in the user's runtime folder; each test gets its own.
        ambiente.insert("XDG_RUNTIME_DIR", execucao.path());
        ambiente.remove("ZUNA_SENHAZIP");
        zuna.setProcessEnvironment(ambiente);
        zuna.start(QStringLiteral(ZUNA_EXECUTAVEL), argumentos);
        EXPECT_TRUE(zuna.waitForFinished(60000))
            << zuna.program().toStdString() << ": " << zuna.errorString().toStdString();
        return {zuna.exitCode(), QString::fromUtf8(zuna.readAllStandardOutput()),
                QString::fromUtf8(zuna.readAllStandardError())};
    }

    QTemporaryDir programa;
    QTemporaryDir execucao;
};

TEST_F(FrenteHeadless, EstadoFinalECodigoDeSaida) {
    struct Caso {
        QStringList argumentos;
        int codigo;
        const char* estado;
        const char* dica;
    };
    const Caso casos[] = {
        {{"--headless"}, 0, "ESTADO: normal\n", nullptr},
        {{"--headless", "ATUALIZAR"}, 4, "ESTADO: bloqueado 04\n", "DICA: Sistema Bloqueado! CodErro=04\n"},
        {{"ATUALIZAR", "--headless"}, 4, "ESTADO: bloqueado 04\n", "DICA: Sistema Bloqueado! CodErro=04\n"},
        {{"--headless", "atualizar"}, 0, "ESTADO: normal\n", nullptr},
    };
    for (const Caso& caso : casos) {
        const Resultado r = Executa(caso.argumentos);
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString() + "\n" + r.erros.toStdString());
        EXPECT_EQ(r.codigo, caso.codigo);
        EXPECT_EQ(r.saida.toStdString(), caso.estado);
        if (caso.dica) EXPECT_TRUE(r.erros.contains(QString::fromUtf8(caso.dica)));
        EXPECT_FALSE(r.erros.contains("ERRO:"));
    }
    // It prepared the program folder like the window does.
    EXPECT_TRUE(QDir(programa.path() + "/Files/Xmls").exists());
    EXPECT_TRUE(QFile::exists(programa.path() + "/Files/Morvane.cfg"));
}

TEST_F(FrenteHeadless, ComOutraInstanciaAbertaAvisaESaiCom3SemTocarEmNada) {
    InstanciaUnica aberta(QStringLiteral("ZUNA_KA"), execucao.path());
    ASSERT_TRUE(aberta.Assume());

    const Resultado r = Executa({"--headless"});

    EXPECT_EQ(r.codigo, 3);
    EXPECT_TRUE(r.erros.contains("já está aberto")) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QString());
    EXPECT_TRUE(QDir(programa.path()).isEmpty());
}
} // namespace
