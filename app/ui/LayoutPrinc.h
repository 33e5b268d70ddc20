#pragma once
// The main window's controls as designed: built once, named as the rest of the program knows them.
#include "app/ui/ComponentesPrinc.h"
#include <QColor>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QMainWindow;
class QVBoxLayout;

// Builds every control of the window into `c` (all pages, status bar, menus, timer).
void MontaJanelaPrincipal(QMainWindow* janela, ComponentesPrinc& c);

QWidget* MontaTopo(ComponentesPrinc& c);
QWidget* MontaAbaProdutos(ComponentesPrinc& c);
QWidget* MontaAbaPedidos(ComponentesPrinc& c);
QWidget* MontaAbaSuporte(ComponentesPrinc& c);
void MontaMenus(QWidget* dono, ComponentesPrinc& c);

// A new control with its object name.
template <class T> T* Cria(QWidget* pai, const char* nome) {
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
// A panel that paints its own background in `cor`.
QFrame* CriaPainel(QWidget* pai, const char* nome, const QColor& cor);
// A column of controls edge to edge, no gaps (the pages and the window's centre).
QVBoxLayout* ColunaJusta(QWidget* pai);
// A row of controls inside a panel, with a small margin.
QHBoxLayout* LinhaDoPainel(QWidget* painel, int margemVertical = 4);
// Sets the background a panel paints.
void PintaFundo(QWidget* w, const QColor& cor);
