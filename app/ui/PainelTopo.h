#pragma once
// The white strip over the pages: "Atualizar" and "Confirmar Ped.", the distributor's logo
// (Panel1), "Limpar Ped.", "Zuna WEB" and "Sair". It owns its buttons and tells the window what
// was clicked.
#include <QFrame>

class QLabel;
class QMenu;
class QToolButton;

class PainelTopo : public QFrame {
    Q_OBJECT
  public:
    explicit PainelTopo(QWidget* pai = nullptr);

    // Only the logo of the edition's distributor shows.
    void MostraLogoDistribuidora(const QString& idDistribuidora);
    // The right button on a logo opens `menu` (the window's maintenance menu).
    void AbreMenuNosLogos(QMenu* menu);
    // The lock: the order and update buttons stop; "Zuna WEB" and "Sair" stay.
    void Bloqueia();

  Q_SIGNALS:
    void AtualizarClicado();
    void ConfirmarPedidoClicado();
    void LimparPedidoClicado();
    void ZunaWebClicado();
    void SairClicado();
    // A double click on the logo (the distributor's site opens).
    void LogoDuploClique();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QToolButton *BtnAtualiza = nullptr, *BtnConfirmaPed = nullptr, *BtnLimpaPed = nullptr;
    std::vector<std::pair<QLabel*, QString>> logos_; // with their distributor's code
};
