#include "common/InteracaoConsole.h"

#include "common/Contexto.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

void EscreveNoErroPadrao(const QString& linha) {
    const QByteArray bytes = (linha + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// One line per message: the "\r" (and "\n") breaks become blanks.
QString UmaLinha(const QString& texto) {
    QStringList partes = texto.split(QRegularExpression(u"[\r\n]+"_qs), Qt::SkipEmptyParts);
    for (QString& p : partes)
        p = p.trimmed();
    partes.removeAll(QString());
    return partes.join(u' ');
}

// Texts from the server reach a support person's terminal here: an escape sequence in them could
// rewrite what the terminal shows. Every control character is written as a visible \xNN.
QString SemControles(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.category() == QChar::Other_Control)
            r += u"\\x"_qs + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            r += c;
    }
    return r;
}

} // namespace

InteracaoConsole::InteracaoConsole(Saida saida)
    : saida_(saida ? std::move(saida) : Saida(EscreveNoErroPadrao)) {}

void InteracaoConsole::Escreve(const QString& prefixo, const QString& texto) {
    saida_(prefixo + u' ' + SemControles(UmaLinha(texto)));
}

void InteracaoConsole::MsgErro(const QString& texto) {
    Escreve(u"ERRO:"_qs, texto);
}

void InteracaoConsole::MsgAviso(const QString& texto) {
    Escreve(u"AVISO:"_qs, texto);
}

// Without a person to press OK the box counts as confirmed once.
void InteracaoConsole::MsgAvisoConfirmado(const QString& texto) {
    Escreve(u"AVISO:"_qs, texto);
}

bool InteracaoConsole::MsgConfirma(const QString& texto, bool padraoNao) {
    Escreve(u"CONFIRMA:"_qs, UmaLinha(texto) + (padraoNao ? u" -> Não"_qs : u" -> Sim"_qs));
    return !padraoNao;
}

void InteracaoConsole::MostraDica(const QString& texto) {
    // Progress hints repeat while a loop runs; an empty hint only clears the panel.
    if (texto.isEmpty() || texto == ultimaDica_) return;
    ultimaDica_ = texto;
    Escreve(u"DICA:"_qs, texto);
}

void InteracaoConsole::MostraAviso(const QString& texto) {
    if (!texto.isEmpty()) Escreve(u"AVISO:"_qs, texto);
}

void InteracaoConsole::MantemJanelaViva() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The window shows the same hint when it locks.
void InteracaoConsole::BloqueiaSistema(const QString& codigo) {
    codigoBloqueio_ = codigo;
    MostraDica(u"Sistema Bloqueado! CodErro="_qs + codigo);
}

bool InteracaoConsole::PedeDadosCliente(TDadosCli& dados) {
    // The login asks again after every refusal; the same answer would loop for ever.
    if (dadosClienteDados_) return false;
    const QString codigo = qEnvironmentVariable("ZUNA_CODCLI").trimmed();
    const QString cnpj = qEnvironmentVariable("ZUNA_CNPJ");
    const QString senha = qEnvironmentVariable("ZUNA_SENHA");
    if (codigo.isEmpty() && cnpj.isEmpty() && senha.isEmpty()) return false; // nobody to answer

    // The same checks, in the same order, as the dialog's OK button.
    bool ok = false;
    const int cod = codigo.toInt(&ok);
    QString digitos;
    for (QChar c : cnpj)
        if (c.isDigit()) digitos += c;
    if (!ok || cod == 0) {
        MsgAviso(u"Informe o Código do Cliente!"_qs);
        return false;
    }
    if (digitos.isEmpty()) {
        MsgAviso(u"Informe o CNPJ do Cliente!"_qs);
        return false;
    }
    if (senha.isEmpty()) {
        MsgAviso(u"Informe a Senha do Cliente!"_qs);
        return false;
    }
    dados.Cod = cod;
    dados.CNPJCli = digitos;
    dados.Senha = senha.toUpper();
    dadosClienteDados_ = true;
    Escreve(u"DICA:"_qs, u"Dados do Cliente: %1, CNPJ %2, senha ***"_qs.arg(cod).arg(digitos));
    return true;
}

bool InteracaoConsole::EscolheDiretorio(QString& pasta, const QString&, const QString&, bool) {
    pasta.clear();
    return false;
}
