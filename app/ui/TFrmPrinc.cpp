/*
 * The main window as a class: it builds the top strip and the Produtos, Pedidos and Sobre /
 * Suporte pages, wires their signals to each other and to its own handlers, and runs the start,
 * show and close sequence. The constructor only builds and connects. FormCreate loads the process
 * values, paints the screen for the distributor and starts a 400 ms one-shot timer whose timeout
 * emits the start signals. Grid layouts are kept by an EstadoJanela and written to Janela.ini in
 * the program folder on close.
 */
#include "app/ui/TFrmPrinc.h"
#include "app/BarraStatus.h"
#include "app/CicloProcesso.h"
#include "app/EnderecosNavegador.h"
#include "app/ui/AparenciaDistribuidora.h"
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/EstadoJanela.h"
#include "app/ui/PaginasPintadas.h"
#include "app/ui/PainelTopo.h"
#include "common/Contexto.h"
#include "common/Servicos.h"
#include "common/widgets/MontagemControles.h"
#include "config/ui/FrmProxy.h"
#include "maintenance/ui/PaginaSuporte.h"
#include "ordering/ui/PaginaProdutos.h"
#include "ordering/ui/PedidoJanela.h"
#include "orders/ui/PaginaPedidos.h"
#include "orders/ui/SaidasPedido.h"
#include "photos/ui/FotosJanela.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFrmPrinc::TFrmPrinc(Contexto& ctx, TDM& dm, QWidget* pai) : QMainWindow(pai), ctx_(ctx), dm_(dm) {
    setObjectName(QStringLiteral("FrmPrinc"));
    setWindowTitle(QStringLiteral("ZUNA - Pedido Eletrônico"));
    setMinimumSize(800, 600);
    // The order of these calls matters: the menus use topo_ and suporte_, and LigaPaginas uses
    // pedido_, all of which MontaPaginas creates. The state object comes last because it needs the
    // three grids of the pages.
    MontaPaginas();
    MontaMenuManutencao();
    LigaPaginas();
    LigaEventos();
    estado_ = std::make_unique<EstadoJanela>(
        *this,
        std::vector<QTableView*>{produtos_->Grade(), pedidos_->GradePedidos(), pedidos_->GradeItens()});
}

TFrmPrinc::~TFrmPrinc() {
    // The pages go after this object's own members, as children of the window: a tab change the
    // tab control may signal while they go must not reach pag1Change.
    pag1_->disconnect(this);
}

void TFrmPrinc::MontaPaginas() {
    auto* central = new QWidget(this);
    auto* vertical = ColunaJusta(central);
    topo_ = new PainelTopo(central);
    vertical->addWidget(topo_);

    pag1_ = new PaginasPintadas(central);
    pag1_->setObjectName(QStringLiteral("pag1"));
    // The pages have no parent until addTab reparents them to the tab control. pedido_ needs
    // produtos_, and pedidos_ needs both, so they are created in this order.
    produtos_ = new PaginaProdutos(ctx_, dm_);
    pedido_ = new PedidoJanela(ctx_, dm_, *produtos_, this);
    pedidos_ = new PaginaPedidos(ctx_, dm_, *produtos_, pedido_->Passos());
    suporte_ = new PaginaSuporte(ctx_);
    pag1_->addTab(produtos_, QStringLiteral("Produtos"));
    pag1_->addTab(pedidos_, QStringLiteral("Pedidos"));
    pag1_->addTab(suporte_, QStringLiteral("Sobre / Suporte"));
    vertical->addWidget(pag1_, 1);
    setCentralWidget(central);

    StatusBar1 = new BarraStatusPaineis(this);
    setStatusBar(StatusBar1);

    // A single 400 ms shot, started at the end of FormCreate.
    TimerShow = Cria<QTimer>(this, "TimerShow");
    TimerShow->setSingleShot(true);
    TimerShow->setInterval(400);
}

void TFrmPrinc::MontaMenuManutencao() {
    PopupMenu1 = Cria<QMenu>(this, "PopupMenu1");
    auto* manutencao = Cria<QMenu>(PopupMenu1, "Manutencao1");
    manutencao->setTitle(QStringLiteral("Manutenção"));
    // Each action forwards to the orders page's commands or to a window function. The lambdas run
    // only when triggered, so estado_, which is created after this function, exists by then.
    connect(CriaAcao(manutencao, "LimparTodosPedidosConcludos1",
                     QStringLiteral("Limpar Pedidos Concluídos e Pedidos Antigos")),
            &QAction::triggered, this, [this] { pedidos_->Comandos().LimparTodosPedidosConcludos1Click(); });
    connect(CriaAcao(manutencao, "ExcluirProdutos1", QStringLiteral("Excluir Produtos")), &QAction::triggered,
            this, [this] { pedidos_->Comandos().ExcluirProdutos1Click(); });
    PopupMenu1->addMenu(manutencao);
    auto* configuracao = Cria<QMenu>(PopupMenu1, "Configuracao1");
    configuracao->setTitle(QStringLiteral("Configuração"));
    connect(CriaAcao(configuracao, "Proxy1", QStringLiteral("Configurar Proxy")), &QAction::triggered, this,
            [this] { Proxy1Click(this, ctx_.DadosProxy); });
    connect(CriaAcao(configuracao, "RestaurarLayout1", QStringLiteral("Restaurar Colunas Padrão")),
            &QAction::triggered, this, [this] { estado_->Padrao(); });
    PopupMenu1->addMenu(configuracao);
    topo_->AbreMenuNosLogos(PopupMenu1);
    suporte_->AbreMenuNasImagens(PopupMenu1);
}

void TFrmPrinc::LigaPaginas() {
    // The order steps of the later layers, as the order buttons and the order commands run them.
    PassosPedido& passos = pedido_->Passos();
    passos.MostraPaginaProdutos = [this] { pag1_->setCurrentWidget(produtos_); };
    passos.ListarPedidos = [this] { pedidos_->Lista().ListarPedidos(); };
    // The step returns what AtualizarDadosServidor returns and passes the flag through; the
    // Atualizar button, by contrast, always passes true.
    passos.AtualizarDadosServidor = [this](bool selecionaServidor) {
        return AtualizarDadosServidor(ctx_, dm_, &produtos_->Lista(), selecionaServidor);
    };
    connect(topo_, &PainelTopo::ConfirmarPedidoClicado, pedido_, &PedidoJanela::ConfirmaPedido);
    connect(topo_, &PainelTopo::LimparPedidoClicado, pedido_, &PedidoJanela::LimpaPedido);
    connect(pedidos_, &PaginaPedidos::BuscaProdutosPedida, this,
            [this] { produtos_->Lista().BuscarProdutos(-1, true); });
    connect(produtos_, &PaginaProdutos::ProdutoDuploClique, this,
            [this] { GridProdDblClick(ctx_, dm_, this); });
}

void TFrmPrinc::LigaEventos() {
    connect(TimerShow, &QTimer::timeout, this, &TFrmPrinc::TimerShowTimer);
    connect(topo_, &PainelTopo::SairClicado, this, &QWidget::close);
    connect(topo_, &PainelTopo::ZunaWebClicado, this, &TFrmPrinc::SpeedButton1Click);
    connect(topo_, &PainelTopo::AtualizarClicado, this, &TFrmPrinc::BtnAtualizaClick);
    connect(topo_, &PainelTopo::LogoDuploClique, this, &TFrmPrinc::ImgVerethDblClick);
    connect(suporte_, &PaginaSuporte::ImagemDistribuidoraDuploClique, this, &TFrmPrinc::ImgVerethDblClick);
    connect(pag1_, &QTabWidget::currentChanged, this, &TFrmPrinc::pag1Change);
    // Starts at the current page so the first change knows which page was left.
    paginaAnterior_ = pag1_->currentWidget();
    // Form-level key preview: F3 reaches the search field from any control.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // WindowShortcut makes F3 work whenever any control of this window has focus.
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, produtos_, &PaginaProdutos::FocaPesquisa);
}

void TFrmPrinc::FormCreate(const QStringList& argumentos, const QString& pastaExecutavel) {
    // This runs before ctx_.IdDistribuidora is read on the next line.
    CarregaValoresProcesso(ctx_, argumentos);
    ConfiguraTelaDistribuidora(ctx_.IdDistribuidora);
    // A lock while loading the profile keeps its support page in front.
    if (!ctx_.SistemaBloqueado) pag1_->setCurrentWidget(produtos_);
    PreparaArquivosProcesso(ctx_, pastaExecutavel);
    // For example, a distributor named "Norte" with version V gives "ZUNA - Pedido Eletrônico -
    // NORTE - Versão: V".
    setWindowTitle(QStringLiteral("ZUNA - Pedido Eletrônico - ") + ctx_.DadosCli.NomeDistrib.toUpper() +
                   QStringLiteral(" - Versão: ") + ctx_.VersaoSistema);
    TimerShow->start();
}

void TFrmPrinc::ConfiguraTelaDistribuidora(const QString& id) {
    topo_->show();
    topo_->MostraLogoDistribuidora(id);
    suporte_->MostraImagemDistribuidora(id);
    const QColor cor = CorPaineisDistribuidora(id);
    produtos_->PintaPainel(cor);
    pedidos_->PintaPaineis(cor);
    pag1_->DefineCorAbas(cor);
    // Only the "KB" screen drops these two product columns; every other code keeps all columns.
    if (id == u"KB") {
        produtos_->EscondeColuna(QStringLiteral("PRODREF"));
        produtos_->EscondeColuna(QStringLiteral("PRINCATIVO"));
    }
}

void TFrmPrinc::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // Spontaneous shows come from the window system, for example a restore from the taskbar;
    // FormShow runs only for shows the program itself requests.
    if (!evento->spontaneous()) FormShow();
}

void TFrmPrinc::FormShow() {
    produtos_->EscondeAviso();
    suporte_->MostraFoneDistribuidora(ctx_.DadosCli.FoneDistrib);
    // Activating the layout now sets the pages' geometry at once, instead of waiting for the next
    // event loop pass.
    if (centralWidget()->layout()) centralWidget()->layout()->activate();
}

void TFrmPrinc::closeEvent(QCloseEvent* evento) {
    // A quantity still being typed when the window closes is kept.
    produtos_->GuardaPendente();
    FormClose();
    // The close is always accepted, after the state has been written and the process ended.
    evento->accept();
}

void TFrmPrinc::FormClose() {
    if (!ArquivoEstado().isEmpty()) estado_->Grava(ArquivoEstado());
    EncerraProcesso(ctx_, dm_);
}

QString TFrmPrinc::ArquivoEstado() const {
    // Only once the program folder is known and exists: a window never started writes nothing.
    if (ctx_.PathFiles.isEmpty() || !QFileInfo(ctx_.PathFiles).isDir()) return QString();
    // PathFiles is joined with no separator, so it must end with one; for example, "C:/zuna/"
    // gives "C:/zuna/Janela.ini".
    return ctx_.PathFiles + QStringLiteral("Janela.ini");
}

bool TFrmPrinc::RestauraEstado() {
    // With no program folder, the path given to Restaura is empty.
    return estado_->Restaura(ArquivoEstado());
}

void TFrmPrinc::TimerShowTimer() {
    TimerShow->stop();
    // The start request is emitted first and the completion right after, both from this single
    // timeout.
    Q_EMIT SequenciaInicialPedida();
    Q_EMIT SequenciaInicialConcluida();
}

void TFrmPrinc::pag1Change(int pagina) {
    QWidget* atual = pag1_->widget(pagina);
    // Leaving the support page clears the tip; entering it refreshes the system information, and
    // entering Pedidos lets that page update itself.
    if (paginaAnterior_ == suporte_ && atual != suporte_) MostraDica(QString());
    if (atual == suporte_) suporte_->MostraInformacoes(TextoInformacoesSistema(ctx_));
    if (atual == pedidos_) pedidos_->AoMostrar();
    paginaAnterior_ = atual;
}

void TFrmPrinc::SpeedButton1Click() {
    AbreEndereco(EnderecoZunaWeb(ctx_), true);
}

void TFrmPrinc::BtnAtualizaClick() {
    // The tool button takes no focus: a quantity still in the grid's editor is handed to the list
    // by leaving the editor, before the cycle empties the grid.
    QTableView* grade = produtos_->Grade();
    if (grade->isAncestorOf(QApplication::focusWidget())) grade->setFocus();
    AtualizarDadosServidor(ctx_, dm_, &produtos_->Lista(), true);
    // The cycle stored the distributor's returns: the order list in view shows them.
    if (pag1_->currentWidget() == pedidos_) pedidos_->AoMostrar();
}

void TFrmPrinc::ImgVerethDblClick() {
    AbreEndereco(EnderecoSiteDistribuidora(ctx_), true);
}

void TFrmPrinc::FocaGradeProdutos() {
    produtos_->FocaGradeProdutos();
}

void TFrmPrinc::TrazerParaFrente(QWidget* form) {
    // If the form is already active, it is only restored when minimized, and the main window is
    // left as it is.
    if (form && form->isActiveWindow()) {
        if (form->isMinimized()) form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        return;
    }
    // Otherwise the main window is restored and brought forward first, and then a visible form is
    // raised over it; a null form brings up only the main window.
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
    // Does nothing unless the window is minimized, so a visible, normal window is never shown or
    // raised here.
    if (!isMinimized()) return;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
