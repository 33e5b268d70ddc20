/*
 * Sets up test databases: each BancoTeste copies the build's template file into its own temporary
 * folder as DADOS.DAT. AmbienteBanco points the context at that folder, clears the configured
 * database and library, and connects. GravaProduto fills every parameter of the catalogue upsert
 * and commits; Linhas turns a select into comparable texts.
 */
#include "tests/dbsupport/BancoTeste.h"
#include <QFile>
#include <gtest/gtest.h>

// pasta_ is built from dir_, which works because dir_ is declared first in the class.
BancoTeste::BancoTeste() : pasta_(dir_.path() + QLatin1Char('/')) {
    const QString modelo = QStringLiteral(ZUNA_BANCO_MODELO);
    // A missing template is reported as a failure, but construction goes on.
    if (!QFile::copy(modelo, Arquivo())) ADD_FAILURE() << "template database missing: " << qPrintable(modelo);
    // The copy keeps the template's mode, so the owner is given read and write explicitly.
    QFile::setPermissions(Arquivo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The members are already built in declaration order (ui, ctx, banco, dm), so the folder is known
// before the connection is made.
AmbienteBanco::AmbienteBanco() {
    ctx.PathSistema = banco.Pasta();
    dm.Ajustes.Banco.clear();
    dm.Ajustes.Biblioteca.clear();
    if (!dm.ConectaBanco()) ADD_FAILURE() << "ConectaBanco: " << qPrintable(ui.Historico());
}

void GravaProduto(TDM& dm, const std::map<QString, Valor>& campos) {
    Consulta& q = dm.QryInsProd;
    const QStringList nomes = q.ParamNames();
    for (const auto& [nome, valor] : campos)
        if (!nomes.contains(nome)) ADD_FAILURE() << "not a column of the upsert: " << qPrintable(nome);
    for (const QString& nome : nomes) {
        const auto it = campos.find(nome);
        // A given value first, else STATUS 1, else NULL, so no parameter keeps a value from an
        // earlier call.
        q.ParamByName(nome) = it != campos.end()                ? it->second
                              : nome == QLatin1String("STATUS") ? Valor(1)
                                                                : Valor();
    }
    q.ExecQuery();
    dm.TransWrite.Commit();
}

QStringList Linhas(TDM& dm, const QString& sql) {
    Consulta& q = dm.QryAux2;
    // QryAux2 is shared, so it is closed before its text changes and again after reading.
    q.Close();
    q.SQL.SetText(sql);
    QStringList r;
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        QStringList campos;
        for (int i = 0; i < q.FieldCount(); ++i)
            campos << (q.Fields(i).IsNull() ? QStringLiteral("-") : q.Fields(i).AsString());
        r << campos.join(QLatin1Char('|'));
    }
    q.Close();
    return r;
}
