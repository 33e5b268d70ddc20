/*
 * Sets up a writable copy of the installed database and opens it through the program's data
 * module. Failures are reported as test expectations, so a run keeps going.
 */
#include "tests/robustez/BancoReaberto.h"
#include "db/RotinasBanco.h"
#include "tests/dbsupport/BancoTeste.h"
#include "tests/robustez/roteiro/RoteiroRobustez.h"
#include <QFile>
#include <gtest/gtest.h>

bool CopiaBancoInstalado(const QString& pasta) {
    const QString destino = pasta + QStringLiteral("/DADOS.DAT");
    return QFile::copy(QStringLiteral(ZUNA_BANCO_INSTALADO), destino) &&
           QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

BancoReaberto::BancoReaberto(const QString& pasta) {
    CaminhosPrograma(ctx, pasta);
    dm.Ajustes.Banco.clear();
    dm.Ajustes.Biblioteca.clear();
    conectado = dm.ConectaBanco();
    // The connection result is kept in conectado, so callers can skip their checks when the
    // database does not open.
    EXPECT_TRUE(conectado) << qPrintable(ui.Historico());
}

QStringList BancoReaberto::Linhas(const QString& sql) {
    return ::Linhas(dm, sql);
}

int BancoReaberto::Inteiro(const QString& sql) {
    return GetCampoSelect(dm, sql, -1).AsInteger();
}

void BancoReaberto::Executa(const QString& sql) {
    QString erro;
    ExecuteSQL(dm, sql, erro);
    EXPECT_TRUE(erro.isEmpty()) << qPrintable(sql) << ": " << qPrintable(erro);
}
