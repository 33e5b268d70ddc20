#include "app/ui/TFrmPrinc.h"
#include "app/BarraStatus.h"
#include "app/CicloProcesso.h"
#include "app/ColunasGradeProdutos.h"
#include "app/EnderecosNavegador.h"
#include "app/ui/AparenciaDistribuidora.h"
#include "app/ui/LayoutPrinc.h"
#include "app/ui/PaginasPintadas.h"
#include "common/Contexto.h"
#include "common/Servicos.h"
#include "common/widgets/MyDateEdit.h"
#include "config/ui/FrmProxy.h"
#include "maintenance/ui/LigaManutencao.h"
#include "net/SelecionaServidor.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

TFrmPrinc::TFrmPrinc(Contexto& ctx, QWidget* pai)
    : QMainWindow(pai), SequenciaInicial(&::SequenciaInicial), ctx_(ctx) {
    MontaJanelaPrincipal(this, c_);
    LigaEventos();
}

TFrmPrinc::~TFrmPrinc() = default;

void TFrmPrinc::LigaEventos() {
    connect(c_.TimerShow, &QTimer::timeout, this, &TFrmPrinc::TimerShowTimer);
    connect(c_.BtnClose, &QToolButton::clicked, this, &QWidget::close);
    connect(c_.SpeedButton1, &QToolButton::clicked, this, &TFrmPrinc::SpeedButton1Click);
    connect(c_.BtnAtualiza, &QToolButton::clicked, this, &TFrmPrinc::BtnAtualizaClick);
    connect(c_.pag1, &QTabWidget::currentChanged, this, &TFrmPrinc::pag1Change);
    connect(c_.Proxy1, &QAction::triggered, this, [this] { Proxy1Click(this, ctx_.DadosProxy); });
    // Support tools and the self-update; they stay usable while the program is locked.
    LigaManutencao(c_, ctx_, [](Contexto& ctx) { SelecionaServidor(ctx); });
    // Form-level key preview: F3 reaches the search field from any control.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, this, &TFrmPrinc::FormKeyDown);

    c_.GridProd->installEventFilter(this);
    c_.lbl12->installEventFilter(this);
    for (QLabel* imagem : {c_.LogoMorvane, c_.LogoSalvira, c_.LogoTendral, c_.LogoDemo, c_.LogoQuillon,
                           c_.LogoBravik, c_.ImgMorvane, c_.ImgBravik})
        imagem->installEventFilter(this);
}

void TFrmPrinc::FormCreate(const QStringList& argumentos, const QString& pastaExecutavel) {
    CarregaValoresProcesso(ctx_, argumentos);
    ConfiguraTelaDistribuidora(c_, ctx_.IdDistribuidora);
    // A lock while loading the profile keeps its support page in front.
    if (!ctx_.SistemaBloqueado) c_.pag1->setCurrentIndex(0);
    PreparaArquivosProcesso(ctx_, pastaExecutavel);
    setWindowTitle(QStringLiteral("ZUNA - Pedido Eletrônico - ") + ctx_.DadosCli.NomeDistrib.toUpper() +
                   QStringLiteral(" - Versão: ") + ctx_.VersaoSistema);
    // The order filter is filled here once the order list exists.
    c_.EdtDtPedido->setDate(QDate::currentDate().addDays(-10));
    c_.TimerShow->start();
}

void TFrmPrinc::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (!evento->spontaneous()) FormShow();
}

void TFrmPrinc::FormShow() {
    c_.LbDica->hide();
    c_.LbFoneDistrib->setText(ctx_.DadosCli.FoneDistrib);
    if (centralWidget()->layout()) centralWidget()->layout()->activate();
}

void TFrmPrinc::closeEvent(QCloseEvent* evento) {
    FormClose();
    evento->accept();
}

void TFrmPrinc::FormClose() {
    EncerraProcesso(ctx_);
}

void TFrmPrinc::FormKeyDown() {
    c_.EDTNome->setFocus(Qt::ShortcutFocusReason);
}

void TFrmPrinc::FormResize() {
    const QRect grade = c_.GridProd->geometry();
    c_.LbDica->setFixedWidth(qMax(0, grade.width() - 36));
    c_.LbDica->move(grade.left() + 18, grade.top() + grade.height() / 3);
}

bool TFrmPrinc::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == c_.GridProd && (evento->type() == QEvent::Resize || evento->type() == QEvent::Move))
        FormResize();
    else if (objeto == c_.lbl12 && evento->type() == QEvent::MouseButtonRelease)
        lbl12Click();
    else if (evento->type() == QEvent::MouseButtonDblClick && objeto != c_.GridProd && objeto != c_.lbl12)
        ImgVerethDblClick();
    return QMainWindow::eventFilter(objeto, evento);
}

void TFrmPrinc::TimerShowTimer() {
    c_.TimerShow->stop();
    if (SequenciaInicial) SequenciaInicial(ctx_);
    Q_EMIT SequenciaInicialConcluida();
}

void TFrmPrinc::pag1Change(int pagina) {
    if (paginaAnterior_ == 2 && pagina != 2) tab3Exit();
    if (pagina == 2) tab3Show();
    paginaAnterior_ = pagina;
}

void TFrmPrinc::tab3Show() {
    c_.LbInf->setText(TextoInformacoesSistema(ctx_));
}

void TFrmPrinc::tab3Exit() {
    MostraDica(QString());
}

void TFrmPrinc::SpeedButton1Click() {
    AbreEndereco(EnderecoZunaWeb(ctx_), true);
}

void TFrmPrinc::BtnAtualizaClick() {
    // The tool button takes no focus: a quantity still in the grid's editor is handed to the list
    // by leaving the editor, before the cycle empties the grid.
    if (c_.GridProd->isAncestorOf(QApplication::focusWidget())) c_.GridProd->setFocus();
    AtualizarDadosServidor(ctx_, true);
}

void TFrmPrinc::ImgVerethDblClick() {
    AbreEndereco(EnderecoSiteDistribuidora(ctx_), true);
}

void TFrmPrinc::lbl12Click() {
    AbreEndereco(EnderecoSiteFabricante(), true);
}

void TFrmPrinc::FocaGradeProdutos() {
    // A disabled or empty grid simply keeps the focus where it can.
    c_.EDTNome->setFocus();
    const QAbstractItemModel* modelo = c_.GridProd->model();
    if (modelo && modelo->rowCount() > 0) {
        const int linha = qMax(0, c_.GridProd->currentIndex().row());
        c_.GridProd->setCurrentIndex(modelo->index(linha, ColunaQuantidade));
    }
    c_.GridProd->setFocus();
    MantemJanelaViva();
}

void TFrmPrinc::TrazerParaFrente(QWidget* form) {
    if (form && form->isActiveWindow()) {
        if (form->isMinimized()) form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        return;
    }
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    MantemJanelaViva();
    if (form) {
        if (form->isMinimized()) form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        if (form->isVisible()) {
            form->raise();
            form->activateWindow();
        }
    }
}

void TFrmPrinc::RestauraSeMinimizada() {
    if (!isMinimized()) return;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
