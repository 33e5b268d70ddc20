/*
 * Test fixture that gives each test a fresh temporary folder. It points every configuration path
 * of the context into that folder and sets the zip password, so the code under test reads and
 * writes only there. SetUp must finish before a test touches ctx, because the paths are empty
 * until then. The static helpers let tests run external tools in a folder, write and read whole
 * files, and list a folder's contents.
 */
#pragma once
// A throw-away program folder with the configuration paths set, plus the Info-ZIP tools.
#include "common/Contexto.h"
#include "tests/support/InteracaoRoteirizada.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PastaPrograma : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    InteracaoRoteirizada ui;
    // ui is declared before ctx, so it is already constructed when ctx is initialised with it.
    Contexto ctx{ui};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // PathSistema ends in '/', so the other paths are built by plain concatenation.
        ctx.PathSistema = dir.path() + '/';
        ctx.PathFiles = ctx.PathSistema + "Files/";
        ASSERT_TRUE(QDir().mkpath(ctx.PathFiles));
        ctx.ArqTmp = ctx.PathSistema + "tmp.dat";
        ctx.ArqConfig = ctx.PathSistema + "Config.dat";
        ctx.ArqConfigBCK = ctx.PathFiles + "Config.BCK";
        ctx.SenhaZip = "Zn#7kq!2";
    }

    // Runs a tool in `pasta` and returns its exit code (-1 when it could not run).
    static int Roda(const QString& programa, const QStringList& args, const QString& pasta,
                    QByteArray* saida = nullptr) {
        QProcess p;
        p.setWorkingDirectory(pasta);
        p.start(programa, args);
        // Waits with no timeout; a tool that never started and one that crashed both give -1.
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return -1;
        // Only standard output is returned; standard error is not read.
        if (saida) *saida = p.readAllStandardOutput();
        return p.exitCode();
    }

    static void Escreve(const QString& arquivo, const QByteArray& bytes) {
        QFile f(arquivo);
        // An ASSERT failure here returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray Le(const QString& arquivo) {
        QFile f(arquivo);
        // A missing or unreadable file gives an empty array, just like an empty file does.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QStringList Conteudo(const QString& pasta) {
        // Hidden entries are included and "." and ".." are left out; sorting by name keeps
        // comparisons stable.
        return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};
