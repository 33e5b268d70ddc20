/*
 * Collects the payment condition and the observation for one order in a modal dialog. Executa puts
 * the order's totals and complement flag into the fields and runs exec(). The first
 * non-spontaneous show runs FormShow, which sets the notice and the type, reloads the conditions
 * with none selected, and recomputes the parcel through CbCPgtoChange. "Confirmar Pedido" runs
 * Btn1Click, which accepts only when RecusaCondicao returns no text. Executa then copies the
 * selected key, its text and the observation back into the order. HeCompl and the totals must be
 * set before the dialog is shown, because FormShow and CarregaCondicoes read them.
 */
#include "ordering/ui/TFrmDefineCPgto.h"
#include "common/Contexto.h"
#include "common/widgets/ComboBoxKey.h"
#include "common/widgets/Mensagens.h"
#include "common/widgets/MyCurrencyEdit.h"
#include "db/ErroBanco.h"
#include "ordering/CondicoesPagamento.h"
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Background for the display-only fields, so they look different from the ones the user fills in.
const QColor Cinza(210, 210, 210);

template <typename W> W* Nomeado(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

void FundoCinza(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Cinza);
    w->setPalette(p);
}

// A currency field the user can neither type into nor reach with Tab; only code sets its value.
TMyCurrencyEdit* CampoValor(QWidget* pai, const char* nome) {
    auto* e = Nomeado(new TMyCurrencyEdit(pai), nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    FundoCinza(e);
    return e;
}

} // namespace

TFrmDefineCPgto::TFrmDefineCPgto(Contexto& ctx, TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), ctx_(ctx), dm_(dm) {
    setObjectName(QStringLiteral("FrmDefineCPgto"));
    setWindowTitle(QStringLiteral("Finalizando Pedido..."));

    // The order type is shown only: read-only, no focus, grey like the value fields.
    EdtTipo = Nomeado(new QLineEdit(this), "EdtTipo");
    EdtTipo->setReadOnly(true);
    EdtTipo->setFocusPolicy(Qt::NoFocus);
    FundoCinza(EdtTipo);
    CbCPgto = Nomeado(new TComboBoxKey(this), "CbCPgto");
    CbCPgto->setMinimumWidth(260);
    EdtTotalPr = CampoValor(this, "EdtTotalPr");
    EdtTotal = CampoValor(this, "EdtTotal");
    EdtParcelas = CampoValor(this, "EdtParcelas");
    EdtObs = Nomeado(new QLineEdit(this), "EdtObs");
    // The observation is capped at 200 characters as it is typed.
    EdtObs->setMaxLength(200);
    LbAviso = Nomeado(new QLabel(this), "LbAviso");
    LbAviso->setWordWrap(true);
    QFont negrito = LbAviso->font();
    negrito.setBold(true);
    LbAviso->setFont(negrito);
    Btn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar Pedido"), this), "Btn1");
    Btn1->setDefault(true);
    Btn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "Btn2");

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Tipo do Pedido:"), EdtTipo);
    campos->addRow(QStringLiteral("Cond. de Pgto:"), CbCPgto);
    campos->addRow(QStringLiteral("Total Produtos:"), EdtTotalPr);
    campos->addRow(QStringLiteral("Total Nota:"), EdtTotal);
    campos->addRow(QStringLiteral("Valor Pclas (Sem ST):"), EdtParcelas);
    campos->addRow(QStringLiteral("Observação:"), EdtObs);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Btn1);
    botoes->addWidget(Btn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(LbAviso);
    layout->addLayout(botoes);
    // The notice needs a fixed width to wrap against, and SetFixedSize makes the dialog take the
    // layout's size and stop the user from resizing it.
    LbAviso->setFixedWidth(380);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every selection change that is not blocked recomputes the parcel. CarregaCondicoes blocks
    // the signal while it refills the list.
    connect(CbCPgto, &QComboBox::currentIndexChanged, this, &TFrmDefineCPgto::CbCPgtoChange);
    connect(Btn1, &QPushButton::clicked, this, &TFrmDefineCPgto::Btn1Click);
    // Cancelling makes Executa return false, and the order is left untouched.
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrmDefineCPgto::Executa(PedidoCondicaoPagamento& pedido) {
    // These fields are set before exec() because FormShow runs inside it: CarregaCondicoes reads
    // the products total from EdtTotalPr, and FormShow reads HeCompl.
    EdtObs->clear();
    EdtTotal->SetValue(pedido.TotalPedido.ToDouble());
    EdtTotalPr->SetValue(pedido.TotalProdutos.ToDouble());
    EdtParcelas->Clear();
    HeCompl = pedido.Complemento;
    if (exec() != QDialog::Accepted) return false;
    // The key is read as an integer, with -1 as the fallback argument. Only an accepted dialog
    // gets this far.
    pedido.Condicao = CbCPgto->GetKeyIntSelect(-1);
    pedido.TextoCondicao = CbCPgto->currentText();
    pedido.Observacao = EdtObs->text();
    return true;
}

void TFrmDefineCPgto::showEvent(QShowEvent* e) {
    // Only shows started by code (show or exec) reload the form. A show sent by the window system,
    // such as a restore, keeps the current selection.
    if (!e->spontaneous()) FormShow();
    QDialog::showEvent(e);
    // Centres the dialog on the free area of its own screen, after the base class has shown it.
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
}

void TFrmDefineCPgto::FormShow() {
    LbAviso->setText(AvisoAtendimento(ctx_));
    QPalette p = EdtTipo->palette();
    // A complement order is shown in red; a normal one uses the application's window text colour.
    p.setColor(QPalette::Text,
               HeCompl ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::WindowText));
    EdtTipo->setPalette(p);
    EdtTipo->setText(HeCompl ? QStringLiteral("Complemento") : QStringLiteral("Normal"));
    CarregaCondicoes();
    CbCPgto->setFocus();
    // Called directly because the signal was blocked while loading. With no selection, this shows
    // 0 in the parcel field.
    CbCPgtoChange();
}

Currency TFrmDefineCPgto::TotalProdutos() const {
    // The total comes back from the field, so it is whatever Executa last set there, passed
    // through double.
    return Currency::FromDouble(EdtTotalPr->Value());
}

void TFrmDefineCPgto::CarregaCondicoes() {
    // Filling selects the first item on its own; nothing is selected until the user chooses.
    const QSignalBlocker bloqueio(CbCPgto);
    // Cleared first, so reloading for the next order does not add the items a second time.
    CbCPgto->Clear();
    try {
        // Which conditions are offered depends on the products total. Each item's key is the
        // condition code as text.
        for (const CondicaoPagamento& c : ::CarregaCondicoes(ctx_, dm_, TotalProdutos()))
            CbCPgto->AddItemKey(c.Descricao, QString::number(c.Cod));
    } catch (const std::exception& e) {
        ::MsgErro(this, QStringLiteral("Erro ao Buscar Condições de Pagamento!\r") + TextoDoErro(e));
    }
    // Still inside the blocker, so clearing the selection sends no signal. After an error, the
    // list stays empty or partly filled.
    CbCPgto->setCurrentIndex(-1);
}

void TFrmDefineCPgto::CbCPgtoChange() {
    // When no condition is found, only the field shows 0; ValorParcela keeps its last value.
    const std::optional<CondicaoPagamento> c = LocalizaCondicao(dm_, CbCPgto->GetKeyIntSelect(-1));
    if (!c) {
        EdtParcelas->SetValue(0);
        return;
    }
    // The parcel is worked out from the products total and the condition's number of parcels.
    ValorParcela = ValorDaParcela(TotalProdutos(), c->NPclas);
    EdtParcelas->SetValue(ValorParcela.ToDouble());
}

void TFrmDefineCPgto::Btn1Click() {
    const int cod = CbCPgto->GetKeyIntSelect(-1);
    // With no selection there is no lookup, and RecusaCondicao gets an empty optional to judge.
    const std::optional<CondicaoPagamento> c = cod == -1 ? std::nullopt : LocalizaCondicao(dm_, cod);
    // RecusaCondicao receives the last computed parcel and the complement flag; any non-empty text
    // is the reason for refusing.
    const QString recusa = RecusaCondicao(ctx_, c, ValorParcela, HeCompl);
    if (!recusa.isEmpty()) {
        ::MsgAviso(this, recusa);
        return;
    }
    // The upload files are written without quoting.
    EdtObs->setText(EdtObs->text().replace(QLatin1Char('"'), QLatin1Char(' ')));
    accept();
}
