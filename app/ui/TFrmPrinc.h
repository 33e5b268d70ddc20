#pragma once
// The main window: the product, order and support pages, the status bar and the lock. It is also
// the interaction port while it exists. Handlers of the grid, the order page and the support tools
// connect to the controls reached through Componentes().
#include "app/ui/ComponentesPrinc.h"
#include "common/Interacao.h"
#include <QMainWindow>
#include <QStringList>
#include <functional>

struct Contexto;

class TFrmPrinc : public QMainWindow, public Interacao {
    Q_OBJECT
  public:
    explicit TFrmPrinc(Contexto& ctx, QWidget* pai = nullptr);
    ~TFrmPrinc() override;

    // Runs once, after the context's port routes to this window: formats, profile, look, paths,
    // order filter and date, and arms TimerShow. `argumentos` come after the program name.
    void FormCreate(const QStringList& argumentos, const QString& pastaExecutavel);

    ComponentesPrinc& Componentes() { return c_; }
    // What TimerShow runs once (the start-up sequence unless replaced, as tests do).
    std::function<void(Contexto&)> SequenciaInicial;
    Contexto& Ctx() { return ctx_; }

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
    bool PedeDadosCliente(TDadosCli& dados) override;
    bool EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                          bool permiteNovaPasta) override;
    bool BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) override;
    void MostraBarraProgresso(bool visivel) override;
    void PosicionaBarraProgresso(qint64 posicao, qint64 maximo) override;
    void CursorEspera(bool espera) override;
    void EncerraAplicacao() override;
    bool DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) override;
    // The order dialog, brought by the ordering layer's wiring; empty counts as cancelled.
    std::function<bool(PedidoCondicaoPagamento&)> DialogoCondicaoPagamento;

  Q_SIGNALS:
    // The start-up sequence has run (whatever its outcome).
    void SequenciaInicialConcluida();

  protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void LigaEventos();
    void FormShow();
    void FormClose();
    void FormKeyDown();
    void FormResize();
    void TimerShowTimer();
    void pag1Change(int pagina);
    void tab3Show();
    void tab3Exit();
    void SpeedButton1Click();
    void BtnAtualizaClick();
    void ImgVerethDblClick();
    void lbl12Click();

    Contexto& ctx_;
    ComponentesPrinc c_;
    int paginaAnterior_ = 0;
};
