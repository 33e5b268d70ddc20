#pragma once
// Small pieces every page uses to build its controls: a control with its object name (the name
// the rest of the program, the tests and the behaviour's texts know it by), white panels, and
// edge-to-edge rows and columns.
#include <QColor>
#include <QString>
#include <QWidget>

class QAction;
class QFrame;
class QMenu;
class QHBoxLayout;
class QVBoxLayout;

// A new control with its object name.
template <class T> T* Cria(QWidget* pai, const char* nome) {
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
// A menu command with its object name.
QAction* CriaAcao(QMenu* menu, const char* nome, const QString& texto);
// A panel that paints its own background in `cor`.
QFrame* CriaPainel(QWidget* pai, const char* nome, const QColor& cor);
// A column of controls edge to edge, no gaps (the pages and the window's centre).
QVBoxLayout* ColunaJusta(QWidget* pai);
// A row of controls inside a panel, with a small margin.
QHBoxLayout* LinhaDoPainel(QWidget* painel, int margemVertical = 4);
// Sets the background a panel paints.
void PintaFundo(QWidget* w, const QColor& cor);
