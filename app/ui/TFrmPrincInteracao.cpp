// The main window as the interaction port: message boxes over the window, the hint panel, the
// banner over the grid and the visible side of the lock.
#include "app/BarraStatus.h"
#include "app/ui/BarraStatusPaineis.h"
#include "app/ui/PaginasPintadas.h"
#include "app/ui/PainelTopo.h"
#include "app/ui/TFrmPrinc.h"
#include "common/Contexto.h"
#include "common/widgets/CursorEspera.h"
#include "common/widgets/Mensagens.h"
#include "config/ui/FrmConfig.h"
#include "db/TDM.h"
#include "maintenance/ui/PaginaSuporte.h"
#include "maintenance/ui/TFrmDownload.h"
#include "ordering/ui/PaginaProdutos.h"
#include "ordering/ui/PedidoJanela.h"
#include "orders/ui/PaginaPedidos.h"
#include <QCoreApplication>
#include <QTimer>

void TFrmPrinc::MsgErro(const QString& texto) {
    ::MsgErro(this, texto);
}

void TFrmPrinc::MsgAviso(const QString& texto) {
    ::MsgAviso(this, texto);
}

void TFrmPrinc::MsgAvisoConfirmado(const QString& texto) {
    ::MsgAvisoConfirmado(this, texto);
}

bool TFrmPrinc::MsgConfirma(const QString& texto, bool padraoNao) {
    return ::MsgConfirma(this, texto, padraoNao);
}

void TFrmPrinc::MostraDica(const QString& texto) {
    StatusBar1->DefineTexto(PainelDica, texto);
    MantemJanelaViva();
}

void TFrmPrinc::MostraAviso(const QString& texto) {
    produtos_->MostraAviso(texto);
    MantemJanelaViva();
}

void TFrmPrinc::EscondeAviso() {
    produtos_->EscondeAviso();
}

void TFrmPrinc::MantemJanelaViva() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmPrinc::BloqueiaSistema(const QString&) {
    dm_.TBProd.Close();
    dm_.QryPed.Close();
    dm_.QryPedItens.Close();
    // The support page, its launchers and the maintenance menu stay usable.
    produtos_->Bloqueia();
    topo_->Bloqueia();
    pag1_->setCurrentWidget(suporte_);
}

void TFrmPrinc::HabilitaJanela(bool habilitada) {
    // Message boxes over a disabled window still take input: Qt leaves other windows alone.
    setEnabled(habilitada);
}

void TFrmPrinc::AtualizaBarraStatus() {
    for (const TextoPainel& p : TextosBarraStatus(ctx_.DadosCli))
        StatusBar1->DefineTexto(p.Painel, p.Texto);
    MantemJanelaViva();
}

void TFrmPrinc::PedidosMudaram() {
    pedidos_->Lista().ListarPedidos();
}

bool TFrmPrinc::PedeDadosCliente(TDadosCli& dados) {
    return MostraFrmConfig(this, dados);
}

bool TFrmPrinc::EscolheDiretorio(QString& pasta, const QString& titulo, const QString& inicial,
                                 bool permiteNovaPasta) {
    return EscolheDiretorioQt(this, pasta, titulo, inicial, permiteNovaPasta);
}

bool TFrmPrinc::BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) {
    return MostraFrmDownload(this, transfere);
}

void TFrmPrinc::MostraBarraProgresso(bool visivel) {
    suporte_->MostraBarraProgresso(visivel);
}

void TFrmPrinc::PosicionaBarraProgresso(qint64 posicao, qint64 maximo) {
    suporte_->PosicionaBarraProgresso(posicao, maximo);
}

void TFrmPrinc::CursorEspera(bool espera) {
    CursorEsperaQt(espera);
}

void TFrmPrinc::EncerraAplicacao() {
    // After the current event, as the user's own close would.
    QTimer::singleShot(0, this, &QWidget::close);
}

bool TFrmPrinc::DefineCondicaoPagamento(PedidoCondicaoPagamento& pedido) {
    return pedido_->DefineCondicaoPagamento(pedido);
}
