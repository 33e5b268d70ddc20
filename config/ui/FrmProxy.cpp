/*
 * Edits a TDadosProxy record by reference. The constructor builds the controls and fills the type
 * list once. Each show made by the program copies the record into the controls. OK copies every
 * control back with no checks and accepts, while Cancel leaves the record untouched.
 */
#include "config/ui/FrmProxy.h"
#include "common/widgets/ComboBoxKey.h"
#include "config/ui/Controles.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <limits>

namespace {

// Index 0 to 9 is what is stored; no request depends on it.
const char* const TiposProxy[] = {"fpcmNone",
                                  "fpcmUserSite",
                                  "fpcmSite",
                                  "fpcmOpen",
                                  "fpcmUserPass",
                                  "fpcmTransparent",
                                  "fpcmUserHostFireWallID",
                                  "fpcmNovellBorder",
                                  "fpcmHttpProxyWithFtp",
                                  "fpcmCustomProxy"};

} // namespace

// A tool window, kept on top of its parent.
TFrmProxy::TFrmProxy(TDadosProxy& proxy, QWidget* parent) : QDialog(parent, Qt::Tool), proxy_(proxy) {
    setObjectName(QStringLiteral("FrmProxy"));
    setWindowTitle(QStringLiteral("Configurar Proxy"));

    auto* grupo = new QGroupBox(QStringLiteral("Dados"), this);
    CbTemProxy = Nomeado(new QCheckBox(QStringLiteral("Conectar Por Proxy"), grupo), "CbTemProxy");
    EdtHost = Nomeado(new QLineEdit(grupo), "EdtHost");
    EdtUsuario = Nomeado(new QLineEdit(grupo), "EdtUsuario");
    EdtSenha = Nomeado(new QLineEdit(grupo), "EdtSenha");
    EdtSenha->setEchoMode(QLineEdit::Password);
    Edtporta = Nomeado(new QSpinBox(grupo), "Edtporta");
    // Without the full int range a spin box clamps to 0..99, and OK would then save the clamped
    // port. With it, any stored Porta shows and is written back unchanged.
    Edtporta->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    CbTipo = Nomeado(new TComboBoxKey(grupo), "CbTipo");
    Btn1 = Nomeado(new QPushButton(QStringLiteral("OK"), this), "Btn1");
    Btn2 = Nomeado(new QPushButton(QStringLiteral("Cancel"), this), "Btn2");

    auto* campos = new QFormLayout(grupo);
    campos->addRow(CbTemProxy);
    campos->addRow(QStringLiteral("Host:"), EdtHost);
    campos->addRow(QStringLiteral("Usuario:"), EdtUsuario);
    campos->addRow(QStringLiteral("Senha:"), EdtSenha);
    campos->addRow(QStringLiteral("Porta:"), Edtporta);
    campos->addRow(QStringLiteral("Tipo:"), CbTipo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(LinhaDeBotoes(Btn1, Btn2));

    connect(Btn1, &QPushButton::clicked, this, &TFrmProxy::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    // The ten items are added once, in TiposProxy order, so a combo index equals the stored Tipo.
    FormCreate();
}

void TFrmProxy::FormCreate() {
    for (const char* tipo : TiposProxy)
        CbTipo->addItem(QString::fromLatin1(tipo));
}

void TFrmProxy::showEvent(QShowEvent* e) {
    // Only shows made by the program reload the record. A restore by the window system keeps the
    // user's edits.
    if (!e->spontaneous()) FormShow();
    QDialog::showEvent(e);
}

void TFrmProxy::FormShow() {
    // An index outside the list shows no selection.
    CbTipo->setCurrentIndex(proxy_.Tipo >= 0 && proxy_.Tipo < CbTipo->count() ? proxy_.Tipo : -1);
    EdtUsuario->setText(proxy_.User);
    EdtHost->setText(proxy_.Host);
    Edtporta->setValue(proxy_.Porta);
    EdtSenha->setText(proxy_.Senha);
    CbTemProxy->setChecked(proxy_.TemProxy);
}

void TFrmProxy::Btn1Click() {
    // currentIndex is -1 when nothing is selected. A stored Tipo of 12 therefore shows no
    // selection and is saved back as -1.
    proxy_.Tipo = CbTipo->currentIndex();
    proxy_.User = EdtUsuario->text();
    proxy_.Host = EdtHost->text();
    proxy_.Porta = Edtporta->value();
    proxy_.Senha = EdtSenha->text();
    proxy_.TemProxy = CbTemProxy->isChecked();
    accept();
}

void Proxy1Click(QWidget* pai, TDadosProxy& proxy) {
    TFrmProxy frm(proxy, pai);
    // The result of exec is not needed, because the record is written only when OK is pressed.
    frm.exec();
}
