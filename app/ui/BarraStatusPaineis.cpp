/*
 * Builds the status bar once from the PaineisStatus definitions, one sunken label per definition
 * in the same order. It then reads or writes a panel's text by that same index.
 */
#include "app/ui/BarraStatusPaineis.h"
#include "app/BarraStatus.h"
#include <QLabel>

BarraStatusPaineis::BarraStatusPaineis(QWidget* pai) : QStatusBar(pai) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    const auto& definicoes = PaineisStatus();
    // Object names Painel0, Painel1… follow the definition index, which is also the index that
    // Texto and DefineTexto take.
    for (int i = 0; i < int(definicoes.size()); ++i) {
        const PainelStatus& def = definicoes[i];
        auto* painel = new QLabel(QString::fromUtf16(def.TextoFixo), this);
        painel->setObjectName(QStringLiteral("Painel%1").arg(i));
        painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        painel->setAlignment((def.Centralizado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        // Every panel but the last gets a fixed width. The last gets only a minimum and stretch 1,
        // so widening the window widens only that panel.
        const bool ultimo = i + 1 == int(definicoes.size());
        if (ultimo) {
            // The hint panel takes what is left of the bar.
            painel->setMinimumWidth(def.Largura);
            addWidget(painel, 1);
        } else {
            painel->setFixedWidth(def.Largura);
            addWidget(painel);
        }
        paineis_.push_back(painel);
    }
}

// at() throws std::out_of_range for an index outside 0..Quantidade()-1.
QString BarraStatusPaineis::Texto(int indice) const {
    return paineis_.at(indice)->text();
}

void BarraStatusPaineis::DefineTexto(int indice, const QString& texto) {
    paineis_.at(indice)->setText(texto);
}
