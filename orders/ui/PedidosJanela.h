#pragma once
// The "Pedidos" page brought to life: the status filter and the start date list the orders again
// when the user changes them, DBGrid3 and DBGrid2 show QryPed and QryPedItens, the OBS edit and
// "Download XML" follow the current order. It lives as long as the main window and is what
// Contexto::ListarPedidos calls.
#include "orders/ListagemPedidos.h"
#include "orders/PainelPedidos.h"
#include <QObject>
#include <functional>

class TFrmPrinc;
struct Contexto;
class TDM;
class ModeloGradePedido;
struct ComponentesPrinc;

class PedidosJanela : public QObject, public PainelPedidos {
    Q_OBJECT
  public:
    // `buscarProdutos` lists the product page again (with its radio buttons, focus on its grid).
    PedidosJanela(TFrmPrinc& janela, TDM& dm, std::function<void()> buscarProdutos);
    ~PedidosJanela() override;

    ListagemPedidos& Lista() { return lista_; }
    ModeloGradePedido& ModeloPedidos() { return *pedidos_; }
    ModeloGradePedido& ModeloItens() { return *itens_; }

    QString ChaveFiltro() const override;
    QString TextoData() const override;
    void MostraObservacao(const QString& obs) override;
    void HabilitaDownloadXml(bool habilitado) override;
    void BuscarProdutos() override;

  private:
    void CarregaFiltroPedidos();
    void LigaGrades();
    void tab2Show();
    void BtnDownloadXmlClick();
    void SegueRegistroAtual(int linha);

    // The process's context, not the window's: this object dies as a child of the window, after
    // the window's own destructor has run.
    Contexto& ctx_;
    TDM& dm_;
    ComponentesPrinc& c_;
    std::function<void()> buscarProdutos_;
    ListagemPedidos lista_;
    ModeloGradePedido* pedidos_ = nullptr;
    ModeloGradePedido* itens_ = nullptr;
};

// Wires the order page of the window to the data module; owned by the window.
PedidosJanela* LigaPedidos(TFrmPrinc& janela, TDM& dm, std::function<void()> buscarProdutos);
