#pragma once
// The main window: the top strip, the three pages ("Produtos", "Pedidos", "Sobre / Suporte")
// added as tabs, the status bar, the maintenance menu and the lock. It creates the pages, wires
// what crosses between them (the order buttons, the order list's product refresh, the photo
// window, the order steps of the later layers) and is the interaction port while it exists,
// forwarding the port's calls to the page they concern.
#include "common/Interacao.h"
#include <QMainWindow>
#include <QStringList>
#include <memory>

struct Contexto;
class TDM;
class BarraStatusPaineis;
class PaginaPedidos;
class PaginaProdutos;
class PaginaSuporte;
class PaginasPintadas;
class PainelTopo;
class PedidoJanela;
class EstadoJanela;
class QMenu;
class QTimer;

class TFrmPrinc : public QMainWindow, public Interacao {
    Q_OBJECT
  public:
    TFrmPrinc(Contexto& ctx, TDM& dm, QWidget* pai = nullptr);
    ~TFrmPrinc() override;

    // Runs once, after the context's port routes to this window: formats, profile, look, paths,
    // and arms TimerShow. `argumentos` come after the program name.
    void FormCreate(const QStringList& argumentos, const QString& pastaExecutavel);

    // The size, position and columns the user left, once FormCreate has set the paths; false
    // when there were none (the window opens maximised).
    bool RestauraEstado();

    Contexto& Ctx() { return ctx_; }
    PaginasPintadas& Paginas() { return *pag1_; }
    PaginaProdutos& Produtos() { return *produtos_; }
    PaginaPedidos& Pedidos() { return *pedidos_; }
    PaginaSuporte& Suporte() { return *suporte_; }
    PedidoJanela& Pedido() { return *pedido_; }

    void FocaGradeProdutos() override;
    // Brings the program (and the form, when given) to the front.
    void TrazerParaFrente(QWidget* form);
    void TrazerParaFrente() override { TrazerParaFrente(nullptr); }
    // A second start of the program asked for this window: back from the task bar if minimised.
    void RestauraSeMinimizada();

    // The interaction port.
    void MsgErro(const QString& texto) override;
    void MsgAviso(const QString& texto) override;
    void MsgAvisoConfirmado(const QString& texto) override;
    bool MsgConfirma(const QString& texto, bool padraoNao) override;
    void MostraDica(const QString& texto) override;
    void MostraAviso(const QString& texto) override;
    void EscondeAviso() override;
    void MantemJanelaViva() override;
    void BloqueiaSistema(const QString& codigo) override;
    void AtualizaBarraStatus() override;
    void HabilitaJanela(bool habilitada) override;
    void PedidosMudaram() override;
    bool PedeDadosCliente(TDadosCli& dados) override;
    bool EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                          bool permiteNovaPasta) override;
    bool BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) override;
    void MostraBarraProgresso(bool visivel) override;
    void PosicionaBarraProgresso(qint64 posicao, qint64 maximo) override;
    void CursorEspera(bool espera) override;
    void EncerraAplicacao() override;
    bool DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) override;

  Q_SIGNALS:
    // TimerShow fired: the program runs its start-up sequence now (tests may run none).
    void SequenciaInicialPedida();
    // The start-up sequence has run (whatever its outcome).
    void SequenciaInicialConcluida();

  protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void MontaPaginas();
    void MontaMenuManutencao();
    void LigaPaginas();
    void LigaEventos();
    void ConfiguraTelaDistribuidora(const QString& idDistribuidora);
    void FormShow();
    void FormClose();
    QString ArquivoEstado() const;
    void TimerShowTimer();
    void pag1Change(int pagina);
    void SpeedButton1Click();
    void BtnAtualizaClick();
    void ImgVerethDblClick();

    Contexto& ctx_;
    TDM& dm_;
    PainelTopo* topo_ = nullptr;
    PaginasPintadas* pag1_ = nullptr;
    PaginaProdutos* produtos_ = nullptr;
    PaginaPedidos* pedidos_ = nullptr;
    PaginaSuporte* suporte_ = nullptr;
    PedidoJanela* pedido_ = nullptr;
    BarraStatusPaineis* StatusBar1 = nullptr;
    QTimer* TimerShow = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QWidget* paginaAnterior_ = nullptr;
    std::unique_ptr<EstadoJanela> estado_;
};
