/*
 * Small builders shared by the pages: each gives a new widget or layout a fixed setup, and the
 * created object is parented to the widget or menu passed in. Cria, from the header, sets the
 * object name that CriaPainel relies on.
 */
#include "common/widgets/MontagemControles.h"
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

// The palette's Window colour is painted only when auto-fill is on, so both steps are needed.
void PintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Zero margins and zero spacing make nested columns sit flush against their parent.
QVBoxLayout* ColunaJusta(QWidget* pai) {
    auto* coluna = new QVBoxLayout(pai);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    return coluna;
}

// Horizontal margins are fixed at 8 and only the vertical ones vary.
QHBoxLayout* LinhaDoPainel(QWidget* painel, int margemVertical) {
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(8, margemVertical, 8, margemVertical);
    return linha;
}

QFrame* CriaPainel(QWidget* pai, const char* nome, const QColor& cor) {
    auto* painel = Cria<QFrame>(pai, nome);
    PintaFundo(painel, cor);
    return painel;
}

QAction* CriaAcao(QMenu* menu, const char* nome, const QString& texto) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}
