#pragma once
// The main window's controls, by the names other code knows them by. The layout builder fills it;
// handlers of the product grid, the order page and the support page reach the controls here.
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;
class BarraStatusPaineis;
class TComboBoxKey;
class TMyDateEdit;
class PaginasPintadas;

struct ComponentesPrinc {
    // Top panel.
    QFrame* PnTop = nullptr;
    QToolButton* BtnAtualiza = nullptr;
    QToolButton* BtnConfirmaPed = nullptr;
    QFrame* Panel1 = nullptr; // the distributor logos
    QLabel* LogoMorvane = nullptr;
    QLabel* LogoSalvira = nullptr;
    QLabel* LogoTendral = nullptr;
    QLabel* LogoVereth = nullptr;
    QLabel* LogoDemo = nullptr;
    QLabel* LogoQuillon = nullptr;
    QLabel* LogoBravik = nullptr;
    QToolButton* BtnLimpaPed = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "Zuna WEB"
    QToolButton* BtnClose = nullptr;

    PaginasPintadas* pag1 = nullptr;
    QWidget* tab1 = nullptr;
    QWidget* tab2 = nullptr;
    QWidget* tab3 = nullptr;

    // "Produtos".
    QFrame* PnPesquisa = nullptr;
    QLineEdit* EDTNome = nullptr;
    QRadioButton* RBTodos = nullptr;
    QRadioButton* RbPromocao = nullptr;
    QRadioButton* RbPedido = nullptr;
    QCheckBox* CBEstoque = nullptr;
    QTableView* GridProd = nullptr;
    QLabel* LbDica = nullptr; // the banner over the grid
    QFrame* Pan3 = nullptr;
    QLabel* LbQntItens = nullptr;
    QLabel* LbTotProd = nullptr;
    QLabel* LbTotST = nullptr;
    QLabel* LbTotal = nullptr;

    // "Pedidos".
    QFrame* PnFiltroPedidos = nullptr;
    TComboBoxKey* CbFiltroPedidos = nullptr; // order status, keyed by its code
    TMyDateEdit* EdtDtPedido = nullptr;
    QTableView* DBGrid3 = nullptr; // orders
    QFrame* PnobsPedido = nullptr;
    QLineEdit* EdtObsPedido = nullptr; // OBS_PED of the selected order, read-only
    QTableView* DBGrid2 = nullptr;     // items of the selected order
    QFrame* PnBotoes = nullptr;
    QToolButton* BtnDownloadXml = nullptr;

    // "Sobre / Suporte".
    QLabel* LbFoneDistrib = nullptr;
    QLabel* ImgMorvane = nullptr;
    QLabel* ImgBravik = nullptr;
    QLabel* lbl12 = nullptr; // the maker's web site
    QLabel* LbEmailSuporte = nullptr;
    QGroupBox* GrpOpcoes = nullptr;
    QToolButton* btn4 = nullptr;
    QToolButton* btnAtualizacao = nullptr;
    QLabel* LbInf = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    BarraStatusPaineis* StatusBar1 = nullptr;
    QTimer* TimerShow = nullptr;

    // Popup menus and their commands.
    QMenu* PopupMenu1 = nullptr;
    QMenu* Manutencao1 = nullptr;
    QAction* LimparTodosPedidosConcludos1 = nullptr;
    QAction* ExcluirProdutos1 = nullptr;
    QMenu* Configuracao1 = nullptr;
    QAction* Proxy1 = nullptr;
    QMenu* PopupSuporte = nullptr;
    QAction* AbrirAnyDesk = nullptr;
    QAction* AbrirSupremo1 = nullptr;
    QAction* AbrirTeamViwer1 = nullptr;
    QAction* AtualizarSuporte1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* AtualizarZUNAModoAlternativo1 = nullptr;
    QAction* AtualizarZunaLOCAL1 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* ReEnviaressePedido1 = nullptr;
    QAction* CancelarPedidoNo1 = nullptr;
    QAction* ImportarItensdoPedido1 = nullptr;
};
