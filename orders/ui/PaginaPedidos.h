#pragma once
// The "Pedidos" page: the status filter and the start date, the orders grid (DBGrid3) over QryPed
// with its popup menu (re-send, cancel, import the items), the OBS of the selected order, its
// items (DBGrid2) over QryPedItens and "Download XML". It owns its controls and the order list
// that drives them; the window adds it as a tab.
#include "orders/ComandosPedido.h"
#include "orders/ListagemPedidos.h"
#include "orders/PainelPedidos.h"
#include <QWidget>

class ModeloGradePedido;
class PainelProdutos;
class QAction;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class TComboBoxKey;
class TMyDateEdit;
struct Contexto;
class TDM;
struct PassosPedido;

class PaginaPedidos : public QWidget, public PainelPedidos {
    Q_OBJECT
  public:
    // `produtos`: the products page's search panel, which the import of an order's items uses;
    // `passos`: the steps the order buttons use too (the upload is plugged in here when it is
    // not yet).
    PaginaPedidos(Contexto& ctx, TDM& dm, PainelProdutos& produtos, PassosPedido& passos,
                  QWidget* pai = nullptr);

    ListagemPedidos& Lista() { return lista_; }
    ComandosPedido& Comandos() { return comandos_; }
    ModeloGradePedido& ModeloPedidos() { return *pedidos_; }
    ModeloGradePedido& ModeloItens() { return *itens_; }
    QTableView* GradePedidos() const { return DBGrid3; }
    QTableView* GradeItens() const { return DBGrid2; }

    // The page came to the front: the orders are read again.
    void AoMostrar();
    // The distributor's look: the colour of the filter and OBS panels.
    void PintaPaineis(const QColor& cor);

    QString ChaveFiltro() const override;
    QString TextoData() const override;
    void MostraObservacao(const QString& obs) override;
    void HabilitaDownloadXml(bool habilitado) override;
    void BuscarProdutos() override;

  Q_SIGNALS:
    // The product list again with the radio buttons' mode, focus on the product grid (the
    // order list asks for it before reading the orders).
    void BuscaProdutosPedida();

  private:
    QWidget* MontaFiltro();
    QWidget* MontaObservacao();
    QWidget* MontaBotoes();
    void MontaMenu();
    void CarregaFiltroPedidos();
    void LigaGrades();
    void PopupMenu3Popup();
    void SegueRegistroAtual(int linha);
    // "Imprimir Pedido", "Salvar PDF" and "Exportar CSV" of the selected order.
    void MontaSaidas(QHBoxLayout* linha);
    void HabilitaSaidas();
    int PedidoSelecionado() const;
    // A typed date or a day picked in the calendar popup; not the program's own changes.
    bool DataMudadaPeloUsuario() const;

    Contexto& ctx_;
    TDM& dm_;
    ListagemPedidos lista_;
    ComandosPedido comandos_;
    QFrame *PnFiltroPedidos = nullptr, *PnobsPedido = nullptr;
    TComboBoxKey* CbFiltroPedidos = nullptr; // order status, keyed by its code
    TMyDateEdit* EdtDtPedido = nullptr;
    QTableView* DBGrid3 = nullptr; // orders
    QLineEdit* EdtObsPedido = nullptr;
    QTableView* DBGrid2 = nullptr; // items of the selected order
    QToolButton* BtnDownloadXml = nullptr;
    std::vector<QToolButton*> saidas_;
    QMenu* PopupMenu3 = nullptr;
    QAction *ReEnviaressePedido1 = nullptr, *CancelarPedidoNo1 = nullptr, *ImportarItensdoPedido1 = nullptr;
    ModeloGradePedido* pedidos_ = nullptr;
    ModeloGradePedido* itens_ = nullptr;
};
