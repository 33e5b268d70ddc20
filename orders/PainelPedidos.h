#pragma once
// What the order list reads from and shows on the "Pedidos" page: the status filter's key, the
// start date as typed, the OBS edit, the XML button, and the product list it refreshes first.
#include <QString>

class PainelPedidos {
  public:
    virtual ~PainelPedidos() = default;

    virtual QString ChaveFiltro() const = 0; // key of the selected status item ("TODOS" = all)
    virtual QString TextoData() const = 0;   // EdtDtPedido as the user sees it
    virtual void MostraObservacao(const QString& obs) = 0;
    virtual void HabilitaDownloadXml(bool habilitado) = 0;
    // The product list again with the radio buttons' mode, focus on the product grid.
    virtual void BuscarProdutos() = 0;
};
