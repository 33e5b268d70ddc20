#pragma once
// A status bar of fixed panels, each a sunken label with its own width and alignment.
#include <QStatusBar>
#include <vector>

class QLabel;

class BarraStatusPaineis : public QStatusBar {
    Q_OBJECT
  public:
    explicit BarraStatusPaineis(QWidget* pai = nullptr);

    int Quantidade() const { return int(paineis_.size()); }
    QLabel* Painel(int indice) const { return paineis_.at(indice); }
    QString Texto(int indice) const;
    void DefineTexto(int indice, const QString& texto);

  private:
    std::vector<QLabel*> paineis_;
};
