#pragma once
// The "Sobre / Suporte" page: the distributor's phone and picture, the maker's site and support
// address, the options (btn4 "Abrir Suporte On-Line" with its tools' menu, btnAtualizacao
// "Atualizar ZUNA" with PopupMenu2), the information line LbInf and the progress bar. It owns its
// controls and wires the support tools and the self-update, which stay usable while the program
// is locked.
#include <QWidget>

class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;
struct Contexto;

class PaginaSuporte : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaSuporte(Contexto& ctx, QWidget* pai = nullptr);

    void MostraFoneDistribuidora(const QString& fone);
    // The picture of the distributor whose edition this is (Morvane or Bravik; others have none).
    void MostraImagemDistribuidora(const QString& idDistribuidora);
    // LbInf: server and versions.
    void MostraInformacoes(const QString& texto);
    void MostraBarraProgresso(bool visivel);
    void PosicionaBarraProgresso(qint64 posicao, qint64 maximo);
    // The right button on the distributor's pictures opens `menu` (the window's maintenance menu).
    void AbreMenuNasImagens(QMenu* menu);

  Q_SIGNALS:
    // A double click on the distributor's picture (its site opens).
    void ImagemDistribuidoraDuploClique();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QWidget* MontaFone();
    QWidget* MontaFabricante();
    QWidget* MontaOpcoes();
    void MontaMenus();
    void LigaComandos();

    Contexto& ctx_;
    QLabel* LbFoneDistrib = nullptr;
    QLabel *ImgMorvane = nullptr, *ImgBravik = nullptr;
    QLabel* lbl12 = nullptr; // the maker's web site
    QToolButton *btn4 = nullptr, *btnAtualizacao = nullptr;
    QLabel* LbInf = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenu *PopupSuporte = nullptr, *PopupMenu2 = nullptr;
};
