/*
 * Edits the TDadosCli record it is handed by reference. Each show made by the program reloads the
 * three fields from the record. OK runs TestaCampos and only then writes the fields back and
 * accepts, while Cancel rejects and leaves the record as it was. Key presses aimed at the
 * client-code edit are caught and passed through FiltraTecla before the edit sees them.
 */
#include "config/ui/FrmConfig.h"
#include "common/Verificacoes.h"
#include "common/widgets/Mensagens.h"
#include "config/ui/Controles.h"
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// Stays above other windows and has a title bar with only a close button.
TFrmConfig::TFrmConfig(TDadosCli& dados, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dados_(dados) {
    setObjectName(QStringLiteral("FrmConfig"));
    setWindowTitle(QStringLiteral("Dados do Cliente"));

    EdtCodCli = Nomeado(new QLineEdit(this), "EdtCodCli");
    // Lets eventFilter see this edit's key presses before the edit itself does.
    EdtCodCli->installEventFilter(this);
    EdtCnpj = Nomeado(new QLineEdit(this), "EdtCnpj");
    // Digits with the CNPJ punctuation, blank placeholders; the value is the digits alone.
    EdtCnpj->setInputMask(QStringLiteral("99.999.999/9999-99; "));
    EdtSenha = Nomeado(new QLineEdit(this), "EdtSenha");
    EdtSenha->setEchoMode(QLineEdit::Password);
    Btn1 = Nomeado(new QPushButton(QStringLiteral("OK"), this), "Btn1");
    Btn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "Btn2");

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Cod Cliente:"), EdtCodCli);
    campos->addRow(QStringLiteral("Cnpj:"), EdtCnpj);
    campos->addRow(QStringLiteral("Senha:"), EdtSenha);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(LinhaDeBotoes(Btn1, Btn2));
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Btn1, &QPushButton::clicked, this, &TFrmConfig::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmConfig::showEvent(QShowEvent* e) {
    // Spontaneous shows come from the window system, such as a restore after minimizing, so
    // skipping them keeps what the user has typed.
    if (!e->spontaneous()) FormShow();
    QDialog::showEvent(e);
}

void TFrmConfig::FormShow() {
    EdtCodCli->setText(QString::number(dados_.Cod));
    EdtCnpj->setText(dados_.CNPJCli);
    EdtSenha->setText(dados_.Senha);
}

bool TFrmConfig::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == EdtCodCli && e->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(e);
        // Only what would reach the edit as a typed character; Tab and Delete move or edit.
        const bool navegacao =
            tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab || tecla->key() == Qt::Key_Delete;
        if (!navegacao && !tecla->text().isEmpty()) {
            // Only the first character of the key's text is checked. FiltraTecla takes it by
            // reference, and a character it turns null means the key is swallowed.
            QChar c = tecla->text().front();
            FiltraTecla(c);
            if (c.isNull()) return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFrmConfig::keyPressEvent(QKeyEvent* e) {
    // Enter moves to the next field instead of closing the dialog (a focused button still clicks).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Keeps only digits, so mask punctuation and blank placeholders drop out: "12.345.678/0001-90"
// gives "12345678000190", and a field with no digits gives an empty string.
QString TFrmConfig::CnpjDigitado() const {
    QString digitos;
    for (QChar c : EdtCnpj->text())
        if (c.isDigit()) digitos += c;
    return digitos;
}

bool TFrmConfig::TestaCampos() {
    // toInt yields 0 for empty, non-numeric or out-of-range text, so "abc" warns just as "0" does.
    if (EdtCodCli->text().toInt() == 0) {
        MsgAviso(this, QStringLiteral("Informe o Código do Cliente!"));
        EdtCodCli->setFocus();
        return false;
    }
    if (CnpjDigitado().isEmpty()) {
        MsgAviso(this, QStringLiteral("Informe o CNPJ do Cliente!"));
        EdtCnpj->setFocus();
        return false;
    }
    if (EdtSenha->text().isEmpty()) {
        MsgAviso(this, QStringLiteral("Informe a Senha do Cliente!"));
        return false;
    }
    return true;
}

void TFrmConfig::Btn1Click() {
    if (!TestaCampos()) return;
    dados_.Cod = EdtCodCli->text().toInt();
    dados_.CNPJCli = CnpjDigitado();
    // The password is stored in upper case: "abc12" is kept as "ABC12", and the next show displays
    // it that way.
    dados_.Senha = EdtSenha->text().toUpper();
    accept();
}

bool MostraFrmConfig(QWidget* pai, TDadosCli& dados) {
    // The dialog lives on the stack and is freed on return. The record changes only when OK passes
    // validation.
    TFrmConfig frm(dados, pai);
    return frm.exec() == QDialog::Accepted;
}
