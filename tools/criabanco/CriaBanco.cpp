/*
 * Creates a new Firebird database file using the WIN1252 charset and SQL dialect 3, then runs a
 * schema script into it one statement at a time. ComandosDoEsquema splits the script on the
 * current terminator and honours SET TERM. CriaBanco then creates the file with CriaArquivo and
 * runs each statement with Executa, wrapping every call in cliente->Chama. On an ErroBanco it
 * drops the partly built database and appends the failing statement to the message.
 */
#include "tools/criabanco/CriaBanco.h"
#include "common/Win1252.h"
#include "db/FbCliente.h"
#include "db/ParametrosSql.h"
#include <QFile>
#include <QRegularExpression>

using namespace Firebird;

// Splits a script into statements. Spans found by FimDoTrecho are copied whole, so a terminator
// inside them does not end a statement; elsewhere the current terminator ends one, and blank
// statements are discarded.
QStringList ComandosDoEsquema(const QString& script) {
    static const QRegularExpression setTerm(QStringLiteral("SET\\s+TERM\\s+(\\S+)\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    auto fecha = [&] {
        if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
        atual.clear();
    };
    qsizetype i = 0;
    while (i < script.size()) {
        const qsizetype fim = FimDoTrecho(script, i);
        if (fim != i) {
            // Comments between statements are dropped; inside one they stay.
            if (!atual.trimmed().isEmpty() || script[i] == u'\'' || script[i] == u'"')
                atual += QStringView(script).mid(i, fim - i);
            i = fim;
            continue;
        }
        if (atual.trimmed().isEmpty()) {
            // Checked only at the start of a statement. "SET TERM ^ ;" is consumed without being
            // emitted, and from then on "^" ends statements until another SET TERM changes it.
            const auto m = setTerm.match(script, i, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch() && QStringView(script).mid(m.capturedEnd()).startsWith(terminador)) {
                i = m.capturedEnd() + terminador.size();
                terminador = m.captured(1);
                continue;
            }
        }
        if (QStringView(script).mid(i).startsWith(terminador)) {
            fecha();
            i += terminador.size();
            continue;
        }
        atual += script[i++];
    }
    // A final statement without a terminator is still returned.
    fecha();
    return comandos;
}

namespace {

// The caller owns the returned attachment. The parameter buffer is disposed on both the success
// path and the exception path.
IAttachment* CriaArquivo(FbCliente& cliente, const QString& arquivo, const OpcoesCriaBanco& opcoes) {
    StatusFb st(cliente);
    IXpbBuilder* dpb = cliente.Util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    try {
        dpb->insertString(&st, isc_dpb_user_name, opcoes.usuario.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        dpb->insertInt(&st, isc_dpb_force_write, opcoes.escritaForcada ? 1 : 0);
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        IAttachment* att = cliente.Provedor()->createDatabase(&st, QFile::encodeName(arquivo).constData(),
                                                              dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        return att;
    } catch (...) {
        dpb->dispose();
        throw;
    }
}

// Each statement in its own transaction, so that later ones see the objects of earlier ones.
void Executa(FbCliente& cliente, IAttachment* att, const QString& comando) {
    StatusFb st(cliente);
    const QByteArray texto = ParaWin1252(comando);
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    try {
        att->execute(&st, tra, static_cast<unsigned>(texto.size()), texto.constData(), 3, nullptr, nullptr,
                     nullptr, nullptr);
        tra->commit(&st);
    } catch (...) {
        StatusFb st2(cliente);
        try {
            // If the rollback also fails, the transaction handle is released instead; either way,
            // the original error is rethrown.
            tra->rollback(&st2);
        } catch (const FbException&) {
            tra->release();
        }
        throw;
    }
}

} // namespace

bool CriaBanco(const QString& arquivo, const QString& script, const OpcoesCriaBanco& opcoes, QString* erro) {
    // Refuses to create over an existing file.
    if (QFile::exists(arquivo)) {
        if (erro) *erro = QStringLiteral("O arquivo já existe: %1").arg(arquivo);
        return false;
    }
    QString falha;
    FbCliente* cliente = FbCliente::Carrega(opcoes.biblioteca, &falha);
    if (!cliente) {
        if (erro) *erro = falha;
        return false;
    }
    IAttachment* att = nullptr;
    QString comandoAtual;
    try {
        att = cliente->Chama([&] { return CriaArquivo(*cliente, arquivo, opcoes); });
        for (const QString& comando : ComandosDoEsquema(script)) {
            // Kept so the error message can show the statement that failed; it stays empty if
            // creating the file itself fails.
            comandoAtual = comando;
            cliente->Chama([&] { Executa(*cliente, att, comando); });
        }
        StatusFb st(*cliente);
        cliente->Chama([&] { att->detach(&st); });
        return true;
    } catch (const ErroBanco& e) {
        if (erro)
            *erro =
                comandoAtual.isEmpty() ? e.Mensagem() : e.Mensagem() + QStringLiteral("\n") + comandoAtual;
        if (att) {
            StatusFb st(*cliente);
            try {
                att->dropDatabase(&st); // a half-made file is worse than none
            } catch (const FbException&) {
                // If the drop fails, the attachment is only released, and the file stays on disk.
                att->release();
            }
        }
        return false;
    }
}
